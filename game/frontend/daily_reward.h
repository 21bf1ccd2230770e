// DailyReward: the menu's daily coin gift — a cycle of days, one claim per UTC date, the countdown to
// the next one and the rewarded second claim.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class Button;
class GameObject;
class ProgressStore;
class Text;

// A reward is paid only for a UTC date later than the last one paid ("LastClaimDate"). The player
// owns the clock: set back, it reads a date at or before the last claim, and nothing is paid until it
// shows a later date again — so moving the clock back and forth never pays one date twice. The wait
// is never for ever: only dates the clock itself showed when paying are stored, so a set-back clock
// waits no longer than it is wrong, plus the day; a stored date that is not a date counts as none.
class DailyReward : public Component {
public:
    static void Describe(ComponentTypeBuilder<DailyReward>& type);

    static Ref<DailyReward> instance;

    std::vector<Ref<GameObject>> dayRewards;  // one tile per day of the cycle
    std::vector<int> coinsPerDay;             // same index as the tiles
    Ref<Text> timerText;                      // "Reward Ready!" or the countdown
    int currentDay = 0;                       // the day of the cycle claimed next, 0-based
    bool canClaim = false;
    Ref<Text> dailyReward;  // the amount of the day to claim
    Ref<GameObject> dailyRewardPanel;
    Ref<GameObject> dailyRewardMPanel;  // shown at start only while a reward waits
    Ref<Button> claim;
    int coinsToAdd = 0;  // the last claim of this menu visit, which the rewarded second claim repeats

    // Buttons
    void ClaimReward();
    void ClaimReward2();
    // The reward callback of "GetDailyReward2".
    void AfterClaimReward2();

    void CheckClaimStatus();
    void UpdateRewardsUI();
    void UpdateTimerUI();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    ProgressStore& Progress();
    double NowUtcSeconds();
    int CycleLength() const { return static_cast<int>(dayRewards.size()); }
    // The amount of `day`, or nullopt when the scene gives none for it.
    std::optional<int> CoinsOf(int day) const;
    void Pay(int coins);
    // The first instant a claim is possible: the UTC midnight after the last paid date.
    double NextClaimUtcSeconds();
};

}  // namespace tusk
