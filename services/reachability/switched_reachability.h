// SwitchedReachability: a network state that can be set by hand — for automation scripts and tests.
#pragma once

#include <optional>

#include "engine/core/engine_system.h"
#include "services/reachability/reachability.h"

namespace tusk {

// Answers what it was last set to, or else what `follows` answers (reachable when it follows nothing).
// Added to the engine as a system, so that a script can find it and switch the network off and on.
class SwitchedReachability final : public EngineSystem, public Reachability {
public:
    explicit SwitchedReachability(const Reachability* follows = nullptr) : follows(follows) {}
    NetworkReachability InternetReachability() const override {
        if (state) return *state;
        return follows ? follows->InternetReachability() : NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    // nullopt goes back to following.
    void Set(std::optional<NetworkReachability> reachability) { state = reachability; }

private:
    const Reachability* follows;
    std::optional<NetworkReachability> state;
};

}  // namespace tusk
