// The front end's component types (menus, carousel, splash, shell).
#pragma once

namespace tusk {

class ComponentRegistry;

void RegisterFrontendComponents(ComponentRegistry& registry);

}  // namespace tusk
