// Toggle: state changes and its content fields.
#include "engine/ui/toggle.h"

#include "engine/content/field_codecs.h"

namespace tusk {

// Changes the toggle's state and tells listeners. The state is stored before they run, and the
// equality check stops a listener that sets the same value from recursing.
void Toggle::SetIsOn(bool on, bool notify) {
    if (isOn == on) return;
    isOn = on;
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::Describe(ComponentTypeBuilder<Toggle>& type) {
    DescribeSelectable(type);
    type.Field("isOn", &Toggle::isOn)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Field("checkmark", &Toggle::checkmark);
}

}  // namespace tusk
