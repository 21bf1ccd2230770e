// SettingRow: one line of the settings panel — a label and the control of one setting.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class Button;
class PlayerSettings;
class Slider;
class Text;
class Toggle;
struct SettingDef;

// Sits on a row of content/templates/settings_*_row.json; the instance names its `setting` (one of the
// catalogue's names, checked when the scene is built) and its `label`. Every change goes to the
// engine's PlayerSettings at once, which saves it and applies it.
class SettingRow : public Component {
public:
    static void Describe(ComponentTypeBuilder<SettingRow>& type);

    const SettingDef* setting = nullptr;  // by its name in the catalogue
    std::string label;
    Ref<Text> labelText;
    Ref<Text> valueText;
    Ref<Slider> bar;  // shows where a stepped value lies between its bounds
    Ref<Button> lessButton;
    Ref<Button> moreButton;
    Ref<Toggle> toggle;

    // One step down (-1) or up (+1); for switches, any step flips them.
    void Step(int steps);
    void Switch(bool on);
    // Shows the value in force (after a change elsewhere, such as the panel's reset).
    void Refresh();

protected:
    void Awake() override;

private:
    PlayerSettings* Settings() const;
    void Write(float value);
};

}  // namespace tusk
