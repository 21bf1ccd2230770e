// TypeOut: the typewriter routine that objectives and free texts share — one character at a time.
#pragma once

#include <functional>
#include <string>

#include "engine/core/routine.h"

namespace tusk {

// Shows `text` growing by one character at a time, each at once, then waits `secondsPerUnit` of game
// time per UTF-16 unit the character takes, so the pace is that of a 16-bit text: a character beyond
// the basic plane waits twice but is never shown cut in half. `show` gets the text typed so far.
Routine TypeOut(std::string text, float secondsPerUnit, std::function<void(const std::string&)> show);

}  // namespace tusk
