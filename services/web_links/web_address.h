// Web addresses: which addresses the game may hand to the desktop's browser.
#pragma once

#include <string>
#include <string_view>

namespace tusk {

// Only http and https addresses are opened. Anything else — "file:", "javascript:", a leading "-" that a
// launcher could take for an option, spaces or control characters that could split or hide a command —
// is refused, and `whyNot` (when given) says why in words fit for the developer log.
bool IsOpenableWebAddress(std::string_view address, std::string* whyNot = nullptr);

// `address` fit for one log line: control characters and bytes past ASCII written as \xNN, cut after
// 200 characters.
std::string PrintableAddress(std::string_view address);

}  // namespace tusk
