// TypeWriterEffect: starting, cancelling and finishing the typing.
#include "game/frontend/type_writer_effect.h"

#include "engine/content/field_codecs.h"
#include "engine/ui/text.h"
#include "game/shell/type_out.h"

namespace tusk {

// Types fullText into showText from a coroutine whose handle, typing, is shared by the start and
// stop methods. Start begins the typing by itself, and the methods bound by name below can restart
// it or cut it short.
void TypeWriterEffect::Describe(ComponentTypeBuilder<TypeWriterEffect>& type) {
    type.Field("typingSpeed", &TypeWriterEffect::typingSpeed)
        .Field("fullText", &TypeWriterEffect::fullText)
        .Field("showText", &TypeWriterEffect::showText)
        .Method("StartTypewriter", &TypeWriterEffect::StartTypewriter)
        .Method("StopTypewriter", &TypeWriterEffect::StopTypewriter)
        .Method("PrintText", &TypeWriterEffect::PrintText);
}

void TypeWriterEffect::Start() { StartTypewriter(fullText); }

void TypeWriterEffect::StartTypewriter(const std::string&) {
    currentText.clear();
    // Stopping the earlier run first keeps two routines from writing different prefixes into the
    // same text element.
    StopRoutine(typing);
    typing = StartRoutine(Type());
}

Routine TypeWriterEffect::Type() {
    co_await TypeOut(fullText, typingSpeed, [this](const std::string& typed) {
        currentText = typed;
        // The reference is looked up on each step, so currentText still advances when there is no
        // text element.
        if (Text* text = showText.Get()) text->SetText(currentText);
    });
    typing = {};
}

void TypeWriterEffect::StopTypewriter() {
    // The routine must end before the full text is written, or its next step would overwrite it
    // with a partial one.
    StopRoutine(typing);
    PrintText(fullText);
}

void TypeWriterEffect::PrintText(const std::string& text) {
    if (Text* shown = showText.Get()) shown->SetText(text);
}

}  // namespace tusk
