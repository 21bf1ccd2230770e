// Every component type the game's content may name.
#pragma once

namespace tusk {

class ComponentRegistry;

void RegisterAllComponents(ComponentRegistry& registry);

}  // namespace tusk
