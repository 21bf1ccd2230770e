// The levels' objective typewriter: types a text one character per tick of game time, then reveals a button.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace tusk {

class GameObject;
class Text;

// Sets `text` to `startingText`, appends the objective one character (UTF-8 sequence) at a time,
// `typeSpeed` game seconds apart, and shows `revealed` at the end. Either object may be missing.
Routine TypeObjective(Ref<Text> text, std::string objective, float typeSpeed, std::string startingText,
                      Ref<GameObject> revealed);

}  // namespace tusk
