// Window option parsing.
#include "engine/platform/window_options.h"

#include <charconv>

namespace tusk {
namespace {

// Parses a window size by cutting the text at its first 'x' and reading both sides as plain
// decimal numbers from 64 to 16384. A side counts only if the number uses up all its characters,
// so "1280px" fails.
bool ReadDimension(std::string_view digits, int& out) {
    if (digits.empty()) return false;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    return error == std::errc() && end == digits.data() + digits.size() && out >= 64 && out <= 16384;
}

}  // namespace

Result<WindowSize> ParseWindowSize(std::string_view text) {
    const size_t cross = text.find('x');
    WindowSize size;
    // The second side is all that follows the first 'x', so "1280x720x2" fails on "720x2".
    if (cross == std::string_view::npos || !ReadDimension(text.substr(0, cross), size.width) ||
        !ReadDimension(text.substr(cross + 1), size.height)) {
        return Error{"expected a window size WIDTHxHEIGHT between 64 and 16384 pixels, e.g. 1280x720, not \"" +
                     std::string(text) + "\""};
    }
    return size;
}

}  // namespace tusk
