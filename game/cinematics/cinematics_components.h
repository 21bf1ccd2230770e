// The cinematics' component types: cut-scene players, rides and props of the vehicle modes.
#pragma once

namespace tusk {

class ComponentRegistry;

void RegisterCinematicsComponents(ComponentRegistry& registry);

}  // namespace tusk
