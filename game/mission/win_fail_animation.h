// WinFailAnimation: the result panel's rows coming in, the count-up of its figures, and the mission's coin credit.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class AudioSource;
class GameObject;
class Text;

// Sits on a result panel and plays once, the first time the panel is shown. Every wait is real time, so
// the panel keeps its pace at any game speed. It credits the mission's coins once per panel start.
class WinFailAnimation : public Component {
public:
    static void Describe(ComponentTypeBuilder<WinFailAnimation>& type);

    // The panel that started last; the double-coins step talks to it.
    static Ref<WinFailAnimation> Instance;

    Ref<Text> coinText;  // the player's balance
    // Rows: 0 shown first, 1 head shots, 2 body shots, 3 coins; each carries the text a count-up writes.
    std::vector<Ref<GameObject>> textBars;
    std::vector<Ref<GameObject>> buttons;  // revealed with rows 0, 1 and 2
    float countSpeed = 5;  // count-up steps per second; read afresh at every step
    Ref<AudioSource> audioSource;  // the tick

    // After the controller has credited its coins again and doubled them: counts the coin row up to the
    // doubled figure at 30 steps a second, then shows the new balance.
    void DoubleCoinsStart();
    void StartCounting(int targetValue, int val);

protected:
    void Start() override;

private:
    Routine Enumerator();
    Routine CountToValue(int targetValue, int val);
    Routine DoubleCoinsCount();
    void ShowRow(int row);
    void ShowButton(int index);
    void ShowBalance();
};

}  // namespace tusk
