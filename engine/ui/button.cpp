// Button: its content fields.
#include "engine/ui/button.h"

#include "engine/content/field_codecs.h"

namespace tusk {

void Button::Describe(ComponentTypeBuilder<Button>& type) {
    DescribeSelectable(type);
    type.Field("onClick", &Button::onClick);
}

}  // namespace tusk
