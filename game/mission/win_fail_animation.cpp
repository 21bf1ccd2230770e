// WinFailAnimation: the panel sequence, the count-ups and the coin credit.
#include "game/mission/win_fail_animation.h"

#include <algorithm>
#include <optional>

#include "engine/audio/audio_source.h"
#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "engine/store/progress_store.h"
#include "engine/ui/text.h"
#include "game/mission/game_manager.h"
#include "game/mission/game_manager_heli.h"
#include "game/mission/game_manager_runner.h"
#include "game/mission/mission_seam.h"
#include "game/progress/progress_keys.h"

namespace tusk {
namespace {

constexpr int kHeadShotRow = 1;
constexpr int kBodyShotRow = 2;
constexpr int kCoinRow = 3;
constexpr float kDoubleCoinsCountSpeed = 30;
constexpr double kDoubleCoinsBalanceDelaySeconds = 1.5;

struct MissionFigures {
    int headShots = 0;
    int bodyShots = 0;
    int coins = 0;
};

// The figures of the scene's mission controller, or nothing without one: the hunting one, the jeep one,
// then the helicopter one. The helicopter's rows count up to its real shots too, so the win panel never
// shows fewer kills than were made.
std::optional<MissionFigures> FindMissionFigures() {
    if (const GameManager* hunting = GameManager::instance.Get())
        return MissionFigures{hunting->headShotsC, hunting->bodyShotsC, hunting->coins};
    if (const GameManagerRunner* jeep = GameManagerRunner::Instance.Get())
        return MissionFigures{jeep->headShotsC, jeep->bodyShotsC, jeep->coins};
    if (const GameManagerHeli* helicopter = GameManagerHeli::Instance.Get())
        return MissionFigures{helicopter->headShotsC, helicopter->bodyShotsC, helicopter->coins};
    return std::nullopt;
}

// Without a controller nothing is counted.
MissionFigures FiguresOrZero() { return FindMissionFigures().value_or(MissionFigures{}); }

}  // namespace

Ref<WinFailAnimation> WinFailAnimation::Instance;

void WinFailAnimation::Describe(ComponentTypeBuilder<WinFailAnimation>& type) {
    type.Field("coinText", &WinFailAnimation::coinText)
        .Field("textBars", &WinFailAnimation::textBars)
        .Field("buttons", &WinFailAnimation::buttons)
        .Field("countSpeed", &WinFailAnimation::countSpeed)
        .Field("audioSource", &WinFailAnimation::audioSource)
        .Method("DoubleCoinsStart", &WinFailAnimation::DoubleCoinsStart);
}

void WinFailAnimation::Start() {
    Instance = this;
    StartRoutine(Enumerator());
    ShowBalance();  // the balance before this mission's coins
}

// Times from the start, in real seconds: 0 row 0; 1.0 row 1 counts; 1.4 the coins are credited;
// 2.2 row 2 counts; 3.7 row 3. The count-ups run beside the sequence.
Routine WinFailAnimation::Enumerator() {
    ShowRow(0);
    ShowButton(0);
    co_await WaitForSecondsRealtime{1};
    ShowRow(kHeadShotRow);
    StartCounting(FiguresOrZero().headShots, kHeadShotRow);
    ShowButton(1);
    co_await WaitForSecondsRealtime{0.4};
    MissionSeam* mission = MissionSeam::Current();
    if (const std::optional<MissionFigures> figures = FindMissionFigures(); figures && mission && mission->TakeResultCredit()) {
        AddCoins(GameProgress(GetEngine()), figures->coins);
        ShowBalance();
    }
    co_await WaitForSecondsRealtime{0.8};
    ShowRow(kBodyShotRow);
    StartCounting(FiguresOrZero().bodyShots, kBodyShotRow);
    ShowButton(2);
    co_await WaitForSecondsRealtime{1.5};
    ShowRow(kCoinRow);
}

void WinFailAnimation::StartCounting(int targetValue, int val) { StartRoutine(CountToValue(targetValue, val)); }

Routine WinFailAnimation::CountToValue(int targetValue, int val) {
    GameObject* row = At(textBars, val).Get();
    Text* text = row ? row->GetComponentInChildren<Text>(true) : nullptr;
    const int tickEvery = std::max(1, static_cast<int>(countSpeed / 5));
    for (int value = 1; value <= targetValue; ++value) {
        if (text) text->SetText(std::to_string(value));
        if (AudioSource* tick = audioSource.Get(); tick && value % tickEvery == 0) tick->Play();
        co_await WaitForSecondsRealtime{1.0 / countSpeed};
    }
}

void WinFailAnimation::DoubleCoinsStart() { StartRoutine(DoubleCoinsCount()); }

Routine WinFailAnimation::DoubleCoinsCount() {
    ShowRow(kCoinRow);
    // It stays this fast for the panel's life: a count-up still running speeds up too.
    countSpeed = kDoubleCoinsCountSpeed;
    StartCounting(FiguresOrZero().coins, kCoinRow);
    co_await WaitForSecondsRealtime{kDoubleCoinsBalanceDelaySeconds};
    ShowBalance();
}

void WinFailAnimation::ShowRow(int row) {
    SetActive(At(textBars, row), true);
}

void WinFailAnimation::ShowButton(int index) {
    SetActive(At(buttons, index), true);
}

void WinFailAnimation::ShowBalance() {
    if (Text* balance = coinText.Get())
        balance->SetText(std::to_string(GameProgress(GetEngine()).GetInt(progress_key::kTotalCoins)));
}

}  // namespace tusk
