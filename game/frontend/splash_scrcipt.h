// SplashScrcipt: the splash scene that opens the game — fills its bar, then loads the main menu.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class Slider;

class SplashScrcipt : public Component {
public:
    static void Describe(ComponentTypeBuilder<SplashScrcipt>& type);

    Ref<Slider> loadingBar;
    float timeInterval = 6;  // game seconds the bar takes

protected:
    void Start() override;

private:
    Routine FillThenOpenMenu();
};

}  // namespace tusk
