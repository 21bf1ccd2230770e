// The objective typewriter, shared by the levels of every mode.
#include "game/mission/objective_typewriter.h"

#include <functional>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/shell/type_out.h"

namespace tusk {

Routine TypeObjective(Ref<Text> text, std::string objective, float typeSpeed, std::string startingText,
                      Ref<GameObject> revealed) {
    if (Text* t = text.Get()) t->SetText(startingText);
    // A named local, not a temporary of the co_await: this compiler destroys such temporaries twice.
    std::function<void(const std::string&)> show = [text, startingText](const std::string& typed) {
        if (Text* t = text.Get()) t->SetText(startingText + typed);
    };
    co_await TypeOut(std::move(objective), typeSpeed, std::move(show));
    if (GameObject* button = revealed.Get()) button->SetActive(true);
}

}  // namespace tusk
