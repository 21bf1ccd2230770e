// Model pictures: capturing a model's parts under a name.
#include "engine/render/model_pictures.h"

#include "engine/core/game_object.h"
#include "engine/render/model_part.h"

namespace tusk {
namespace {

// Flattens an object tree into a list of placed parts, stored by name. Add starts the walk with
// the identity, so the root's own transform and active flag play no role. Each Add also raises the
// revision, even when it replaces a picture.
void Capture(const GameObject& object, const Mat4& toModel, std::vector<PartDraw>& parts) {
    for (const auto& component : object.Components()) {
        const auto* part = dynamic_cast<const ModelPart*>(component.get());
        if (part && part->IsEnabled()) parts.push_back(MakePartDraw(*part, toModel));
    }
    // An inactive child drops its whole subtree, enabled parts included.
    for (const auto& child : object.Children())
        if (child->ActiveSelf()) Capture(*child, toModel * child->GetTransform().LocalMatrix(), parts);
}

}  // namespace

void ModelPictures::Add(const std::string& name, const GameObject& model) {
    std::vector<PartDraw> parts;
    Capture(model, Mat4(1), parts);
    pictures[name] = std::move(parts);
    ++revision;
}

const std::vector<PartDraw>* ModelPictures::Find(std::string_view name) const {
    const auto found = pictures.find(name);
    return found == pictures.end() ? nullptr : &found->second;
}

}  // namespace tusk
