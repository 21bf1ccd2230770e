// tuskmoor: parses the flags and runs the game.
#include "app/game_app.h"
#include "app/options.h"

int main(int argc, char** argv) {
    tusk::ParsedOptions parsed = tusk::ParseOptions(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    return tusk::RunGame(*parsed.options);
}
