// MissionSeam: the current mission's weak reference.
#include "game/mission/mission_seam.h"

namespace tusk {

Ref<MissionSeam> MissionSeam::current;

}  // namespace tusk
