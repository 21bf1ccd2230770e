// Web addresses: the http/https rule and the log-safe form of an address.
#include "services/web_links/web_address.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

namespace tusk {
namespace {

// Decides whether an address may be opened and makes any address printable for the log. The check
// runs from cheap tests on the whole text to the scheme and then the host, and the first failed
// test supplies the reason.
constexpr size_t kMaxAddressLength = 2048;  // what every common browser opens; longer is not a link

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char wanted, char c) { return std::tolower(static_cast<unsigned char>(c)) == wanted; });
}

}  // namespace

bool IsOpenableWebAddress(std::string_view address, std::string* whyNot) {
    auto refuse = [whyNot](const char* reason) {
        if (whyNot) *whyNot = reason;
        return false;
    };
    // Must come first, since front() on an empty view is undefined.
    if (address.empty()) return refuse("it is empty");
    if (address.front() == '-') return refuse("it starts with '-'");
    if (address.size() > kMaxAddressLength) return refuse("it is longer than 2048 characters");
    const bool controlOrSpace = std::any_of(address.begin(), address.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
    if (controlOrSpace) return refuse("it holds a space or a control character");
    std::string_view rest;
    if (StartsWithNoCase(address, "https://")) rest = address.substr(8);
    else if (StartsWithNoCase(address, "http://")) rest = address.substr(7);
    else return refuse("it is not an http or https address");
    // The host ends at the first '/', '?' or '#'; an address without one opens nothing.
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    if (host.empty()) return refuse("it names no host");
    return true;
}

std::string PrintableAddress(std::string_view address) {
    constexpr size_t kShown = 200;
    std::string out;
    for (char c : address.substr(0, kShown)) {
        const auto byte = static_cast<unsigned char>(c);
        // A tab becomes \x09. The cut counts input bytes, so escaped output can be longer than 200
        // characters.
        if (byte < 0x20 || byte >= 0x7f) out += fmt::format("\\x{:02x}", byte);
        else out += c;
    }
    if (address.size() > kShown) out += "...";
    return out;
}

}  // namespace tusk
