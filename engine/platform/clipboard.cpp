// Clipboard through SDL.
#include "engine/platform/clipboard.h"

#include <SDL.h>

namespace tusk {

// Hands text to SDL once its video system is up, and turns either failure into false plus a
// reason, if wanted.
bool SetClipboardText(const std::string& text, std::string* whyNot) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (whyNot) *whyNot = "there is no window";
        return false;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        if (whyNot) *whyNot = SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace tusk
