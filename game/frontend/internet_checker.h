// InternetChecker: the connectivity gate — while the device has no network the game stands still behind a notice.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class GameObject;

// Tests every 3 s of real time, so it goes on testing while the game speed is 0, and notices a returning
// network within 3 s. Online, it leaves the game speed alone: a pause or a slow motion of the scene's
// own is kept. Offline, it remembers the speed, holds it at 0 and shows `internetPanel`; back online, it
// gives the remembered speed back. The player's "offline OK" choice turns the gate off.
class InternetChecker : public Component {
public:
    static void Describe(ComponentTypeBuilder<InternetChecker>& type);
    static constexpr float kTestIntervalSeconds = 3;  // real time

    Ref<GameObject> internetPanel;

    // One test and its consequences.
    void CheckInternet();
    // Bound to the notice's button: the player's "Play without a network" switched on, as in the settings
    // panel (which the notice's shade keeps out of reach), and the game goes on at once.
    void PlayWithoutNetwork();
    bool Frozen() const { return frozen; }

protected:
    void Start() override;
    // A gate that goes away while the game stands still gives the speed back, so nothing stays frozen.
    void OnDisable() override;

private:
    Routine TestForever();
    bool Offline();
    // Hides the notice and, when the gate had frozen the game, gives the speed back and logs `why`.
    void Resume(const char* why);
    // Gives the remembered speed back; false when the gate had not frozen the game.
    bool Unfreeze();

    bool frozen = false;
    float speedBeforeFreeze = 1;
};

}  // namespace tusk
