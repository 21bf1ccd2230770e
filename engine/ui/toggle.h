// Toggle: an on/off control; a completed press flips it and notifies onValueChanged.
#pragma once

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"

namespace tusk {

class Toggle : public Selectable {
public:
    bool isOn = true;
    Event<bool> onValueChanged;
    // Drawn (and hit) only while the toggle is on.
    Ref<Image> checkmark;

    // Listeners hear only a real change, and only when `notify` (code restoring a setting passes false).
    void SetIsOn(bool on, bool notify = true);

    void Click() override { SetIsOn(!isOn); }

    static void Describe(ComponentTypeBuilder<Toggle>& type);
};

}  // namespace tusk
