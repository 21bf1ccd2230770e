// BodyShotScript: hides a "body shot" or "head shot" indicator panel shortly after it is shown.
#pragma once

#include "engine/core/component.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;

// Sits on the indicator panel itself. The wait is game time, so a panel shown while the game is
// paused (or crawling behind the bullet camera) stays up until the game runs again.
class BodyShotScript : public Component {
public:
    static void Describe(ComponentTypeBuilder<BodyShotScript>& type);

    static constexpr float kShownSeconds = 0.9f;  // game seconds

protected:
    // Only a hidden panel being shown restarts the wait: showing a shown panel calls nothing.
    void OnEnable() override;

private:
    Routine HideLater();
};

}  // namespace tusk
