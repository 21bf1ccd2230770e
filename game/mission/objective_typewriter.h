// ObjectiveTypewriter: a level's objective typed onto the briefing, then its confirm button revealed.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace tusk {

class GameObject;
class Text;

// Empties `text`, appends one character per `typeSpeed` game seconds (a character beyond the basic plane
// waits twice, as two UTF-16 units, but is shown whole), then shows `okayButton`; an empty objective
// shows it at once. Run by the level object, so it ends with the level.
Routine TypeObjective(Ref<Text> text, std::string objective, float typeSpeed, Ref<GameObject> okayButton);

}  // namespace tusk
