// TypeWriterEffect: types a fixed text into a text element, one character at a time.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class Text;

class TypeWriterEffect : public Component {
public:
    static void Describe(ComponentTypeBuilder<TypeWriterEffect>& type);

    float typingSpeed = 0.05f;  // game seconds after each typed character
    std::string fullText;
    std::string currentText;  // what has been typed so far
    Ref<Text> showText;

    // Types `fullText` again from its first character; the argument is not used (the scene's buttons
    // pass whatever they carry).
    void StartTypewriter(const std::string& text);
    // Ends the typing and shows the whole text at once.
    void StopTypewriter();
    // Shows `text` as it is, untyped.
    void PrintText(const std::string& text);

protected:
    void Start() override;

private:
    RoutineHandle typing;  // empty once the text is typed out
    Routine Type();
};

}  // namespace tusk
