// Automation scripts: one command per line, run between frames of the game loop.
//
//   # comments and blank lines are ignored; arguments with spaces go in double quotes
//   frames 30              let 30 frames run
//   seconds 2.5            let frames run until 2.5 s of real time have passed
//   click "Play Button"    click the button or toggle on that object (in the next frame)
//   press Escape           press a key in the next frame, release it in the one after
//   press "Mouse Right"    the same with a mouse button: "Mouse Left", "Mouse Right" or "Mouse Middle"
//   speed 0.5              set the game speed
//   text Timer             print the text on that object
//   key TotalCoins         print a stored value
//   active WinPanel        print whether that object is active
//   log                    print the developer log since the last print
//   bot hunt               the hunting bot plays from the next frame: hunt, miss, wrong, empty, heli or lose (see
//   bot hunt head          game/combat/hunting_bot.h); "head" aims hunts at the head. A later bot command
//                          changes the bot's mode; the bot belongs to the running scene and ends with it
//   ad wait 300            let frames run until a full-screen ad is shown; fails after 300 frames (600 if
//                          no number is given)
//   ad watch               sit through the shown full-screen ad (its reward or close button), then close it
//   ad close               press the shown ad's close button (fails while it is not there yet)
//   ad state               print the ad network's state: initialisation, units, banner and MREC, shown ad;
//                          with the ad broker running, also its pending reward, retries, banner and MREC
//   network off            the game sees no network from now on (the connectivity gate's test);
//   network on             "on" gives it one again
//   review wait            let frames run until the rating dialog is shown; fails after 600 frames
//   review close           the same wait, then press its "Not now"
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/result.h"

namespace tusk {

struct ScriptCommand {
    enum class Kind { Frames, Seconds, Click, Press, Speed, Text, Key, Active, Log, Bot, Ad, Network, Review } kind;
    std::string argument;    // a name, key, bot mode, ad, network or review action, or the number as written
    double number = 0;       // frames, seconds, speed, or the frame limit of "ad wait"
    bool headShots = false;  // bot: aim at the head
    int line = 0;
};

// Every command of the file; an unknown command or a bad argument fails naming "file:line".
Result<std::vector<ScriptCommand>> ParseScript(const std::string& text, const std::string& fileName);
Result<std::vector<ScriptCommand>> LoadScript(const std::filesystem::path& file);

}  // namespace tusk
