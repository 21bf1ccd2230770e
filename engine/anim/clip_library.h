// ClipLibrary: clips by name, shared by every player that plays them; each content clip is parsed once.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/animation_clip.h"

namespace tusk {

class ClipLibrary {
public:
    std::shared_ptr<const AnimationClip> Find(std::string_view name) const;
    // Replaces a clip of the same name.
    void Add(std::shared_ptr<const AnimationClip> clip);
    size_t Count() const { return clips.size(); }

private:
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;
};

}  // namespace tusk
