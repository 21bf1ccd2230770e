// The navigation module's component types, for the content registry.
#pragma once

namespace tusk {

class ComponentRegistry;

void RegisterNavComponents(ComponentRegistry& registry);

}  // namespace tusk
