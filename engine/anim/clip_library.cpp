// ClipLibrary: a map by name.
#include "engine/anim/clip_library.h"

namespace tusk {

// Maps names to shared clips and gives null for an unknown name.
std::shared_ptr<const AnimationClip> ClipLibrary::Find(std::string_view name) const {
    auto found = clips.find(name);
    return found == clips.end() ? nullptr : found->second;
}

// `clip` must not be null, as its name is the key; holders of a replaced clip keep theirs.
void ClipLibrary::Add(std::shared_ptr<const AnimationClip> clip) {
    std::string name = clip->name;
    clips[std::move(name)] = std::move(clip);
}

}  // namespace tusk
