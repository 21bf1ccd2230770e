// Fuzzing entry point: one sound recipe, parsed and, when good, synthesized as start-up does.
#include "engine/audio/clip_recipe.h"
#include "engine/audio/clip_synth.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const tusk::Result<tusk::ClipRecipe> recipe = tusk::ClipRecipe::Parse(tusk::fuzz::Text(data, size), "sounds/fuzz.json");
    if (recipe) (void)tusk::ClipSynth().Render(recipe.Value(), "fuzz");
    return 0;
}
