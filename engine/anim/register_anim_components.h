// The animation module's component types, for the content registry.
#pragma once

namespace tusk {

class ComponentRegistry;

void RegisterAnimComponents(ComponentRegistry& registry);

}  // namespace tusk
