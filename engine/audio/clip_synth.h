// ClipSynth: renders clip recipes into samples, and loads a folder of recipe files into clips.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_recipe.h"
#include "engine/core/result.h"

namespace tusk {

class ClipSynth {
public:
    explicit ClipSynth(int sampleRate = 48000) : sampleRate(sampleRate) {}

    AudioClip Render(const ClipRecipe& recipe, std::string name) const;
    // <folder>/<name>.json becomes the clip <name>.
    Result<AudioClip> LoadFile(const std::filesystem::path& file) const;
    // Every *.json of the folder in name order; the error lists every bad file.
    Result<std::vector<AudioClip>> LoadFolder(const std::filesystem::path& folder) const;

private:
    int sampleRate;
};

}  // namespace tusk
