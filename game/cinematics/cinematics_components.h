// The cinematics' component types (rides and props of the vehicle modes).
#pragma once

namespace tusk {

class ComponentRegistry;

void RegisterCinematicsComponents(ComponentRegistry& registry);

}  // namespace tusk
