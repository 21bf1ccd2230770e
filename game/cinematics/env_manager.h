// EnvManager: the list of a jeep scene's environment objects, kept for the scene's own bookkeeping.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class GameObject;

// No behaviour: the scene lists its environment roots here and no code reads them.
class EnvManager : public Component {
public:
    static void Describe(ComponentTypeBuilder<EnvManager>& type);

    std::vector<Ref<GameObject>> Envs;
};

}  // namespace tusk
