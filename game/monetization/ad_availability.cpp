// Ad availability: no broker yet.
#include "game/monetization/ad_availability.h"

namespace tusk {

bool AdsAvailable() { return false; }

}  // namespace tusk
