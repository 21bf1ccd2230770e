// Whether the game's ad broker is there to take ad requests.
#pragma once

namespace tusk {

// The broker is reached only while the home screen's instance exists. Neither is part of the game yet
// (the ad broker comes with both and makes this test that instance), so for now there is never a
// broker: every ad step is skipped and the rest of its operation runs, as with an absent broker.
bool AdsAvailable();

}  // namespace tusk
