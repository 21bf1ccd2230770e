// PictureShelf: takes a picture of each listed template's model for the UI, under the template's name.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class Template;

// On Awake each template is built asleep under the shelf, its `modelChild` (or, when that is empty or
// missing, its whole tree) is captured into the renderer's pictures, and the copy is destroyed before
// anything of it wakes or is drawn. Without a renderer (headless runs) nothing is built.
class PictureShelf : public Component {
public:
    static void Describe(ComponentTypeBuilder<PictureShelf>& type);

    std::vector<const Template*> templates;
    std::string modelChild = "Model";

protected:
    void Awake() override;
};

}  // namespace tusk
