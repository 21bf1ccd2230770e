// TypeOut over UTF-8 text.
#include "game/shell/type_out.h"

#include <algorithm>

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

Routine TypeOut(std::string text, float secondsPerUnit, std::function<void(const std::string&)> show) {
    std::string typed;
    for (size_t at = 0; at < text.size();) {
        const size_t length = std::min(SequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
        typed.append(text, at, length);
        show(typed);
        co_await WaitForSeconds{secondsPerUnit * (length == 4 ? 2.0f : 1.0f)};
        at += length;
    }
}

}  // namespace tusk
