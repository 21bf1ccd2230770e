// Clipboard: putting text on the desktop's clipboard, where the player can paste it anywhere.
#pragma once

#include <string>

namespace tusk {

// Needs the window's video system (a headless run has none). False, with `whyNot`, when nothing was copied.
bool SetClipboardText(const std::string& text, std::string* whyNot);

}  // namespace tusk
