// The UI module's component types, by their content names.
#include "engine/ui/ui_components.h"

#include "engine/content/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace tusk {

// Ties each UI component type to its content name and to the Describe that binds its fields.
// Selectable has no entry because it is abstract; Toggle's Describe adds the shared fields itself.
// A new component type needs its own line here.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Add<RectTransform>("RectTransform", &RectTransform::Describe);
    registry.Add<Canvas>("Canvas", &Canvas::Describe);
    registry.Add<CanvasGroup>("CanvasGroup", &CanvasGroup::Describe);
    registry.Add<Image>("Image", &Image::Describe);
    registry.Add<Text>("Text", &Text::Describe);
    registry.Add<Slider>("Slider", &Slider::Describe);
    registry.Add<Button>("Button", &Button::Describe);
    registry.Add<Toggle>("Toggle", &Toggle::Describe);
}

}  // namespace tusk
