// The path module's component types, for the content registry.
#pragma once

namespace tusk {

class ComponentRegistry;

void RegisterPathComponents(ComponentRegistry& registry);

}  // namespace tusk
