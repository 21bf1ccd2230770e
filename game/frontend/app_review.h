// appreview: asks the store's rating flow for a review shortly after its scene starts.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "services/review/review_service.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;

// One request per start of the scene; whether a dialog appears is the review service's decision. An
// error from the service ends the sequence silently: nothing is shown, logged or retried.
class appreview : public Component {
public:
    static void Describe(ComponentTypeBuilder<appreview>& type);
    static constexpr float kDelaySeconds = 1;  // game time after the scene starts

    // The review sequence; started by the component itself.
    void review();

protected:
    void Start() override { review(); }

private:
    Routine ReviewSequence();

    ReviewService* reviewManager = nullptr;  // the client, taken from the device's services at start
    std::optional<ReviewTicket> reviewInfo;  // held between the request and the launch
};

// The game is in a mission's play, where a dialog must not cover the hunt.
bool MissionInPlay();

}  // namespace tusk
