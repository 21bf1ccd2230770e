// The objective typewriter, shared by the levels of every mode.
#include "game/mission/objective_typewriter.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace tusk {
namespace {

// Bytes of the UTF-8 sequence that starts with `lead`; a stray byte counts as one.
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF7) return 4;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xC0 && lead <= 0xDF) return 2;
    return 1;
}

}  // namespace

Routine TypeObjective(Ref<Text> text, std::string objective, float typeSpeed, std::string startingText,
                      Ref<GameObject> revealed) {
    if (Text* t = text.Get()) t->SetText(std::move(startingText));
    for (size_t at = 0; at < objective.size();) {
        const size_t length = std::min(SequenceLength(static_cast<unsigned char>(objective[at])), objective.size() - at);
        if (Text* t = text.Get()) t->text.append(objective, at, length);
        // One wait per UTF-16 unit: a character beyond the basic plane counts twice but is shown whole.
        co_await WaitForSeconds{typeSpeed * (length == 4 ? 2.0 : 1.0)};
        at += length;
    }
    if (GameObject* button = revealed.Get()) button->SetActive(true);
}

}  // namespace tusk
