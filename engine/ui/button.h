// Button: a control whose completed press calls its onClick listeners.
#pragma once

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace tusk {

class Button : public Selectable {
public:
    Event<> onClick;

    void Click() override { onClick.Invoke(); }

    static void Describe(ComponentTypeBuilder<Button>& type);
};

}  // namespace tusk
