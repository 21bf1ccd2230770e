// ModelPictures: named pictures of low-poly models, kept as their parts; an Image whose icon names one shows it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/render_world.h"

namespace tusk {

class GameObject;

// The UI draws a picture on first use at the pixel size it is shown at, framed on the model's bounds
// and centred in its rect, lit by a fixed studio sun: the same parts the world draws, in a still.
class ModelPictures {
public:
    // The active parts under `model` (itself included), placed relative to it; replaces a picture of
    // the same name.
    void Add(const std::string& name, const GameObject& model);
    const std::vector<PartDraw>* Find(std::string_view name) const;
    // Changes with every Add: pictures drawn before it are drawn again.
    uint64_t Revision() const { return revision; }

private:
    std::map<std::string, std::vector<PartDraw>, std::less<>> pictures;
    uint64_t revision = 0;
};

}  // namespace tusk
