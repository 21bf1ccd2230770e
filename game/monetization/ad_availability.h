// Whether the game's ad broker is there to take ad requests.
#pragma once

namespace tusk {

// The broker is reached only while its instance exists (HomeScreen::instance). Without it every ad
// step is skipped and the rest of the operation runs, as the screens expect.
bool AdsAvailable();

}  // namespace tusk
