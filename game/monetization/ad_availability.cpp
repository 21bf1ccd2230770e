// Ad availability: the broker's instance exists.
#include "game/monetization/ad_availability.h"

#include "game/monetization/home_screen.h"

namespace tusk {

bool AdsAvailable() { return HomeScreen::instance.Get() != nullptr; }

}  // namespace tusk
