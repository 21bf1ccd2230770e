// CanvasGroup: its content fields (the UI tree applies it while laying out).
#include "engine/ui/canvas_group.h"

#include "engine/content/field_codecs.h"

namespace tusk {

void CanvasGroup::Describe(ComponentTypeBuilder<CanvasGroup>& type) {
    type.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace tusk
