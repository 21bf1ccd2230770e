// AudioListener: marks the object the player hears from; the volume it stands for is AudioSystem's master volume.
#pragma once

#include "engine/core/component.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;

class AudioListener final : public Component {
public:
    static void Describe(ComponentTypeBuilder<AudioListener>& type);
};

}  // namespace tusk
