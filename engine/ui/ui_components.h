// The UI module's component types, for the content registry.
#pragma once

namespace tusk {

class ComponentRegistry;

// RectTransform, Canvas, CanvasGroup, Image, Text, Slider, Button, Toggle.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace tusk
