// EventName: an event's name held inside the event up to 63 bytes, so that logging one allocates nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tusk {

// The game thread makes these and the worker thread drops them: a heap string would be freed on the
// other thread, where glibc's allocator lock can make the game thread wait.
class EventName {
public:
    EventName() = default;
    explicit EventName(std::string_view name) {
        if (name.size() <= inlineText.size()) {
            name.copy(inlineText.data(), name.size());
            inlineLength = static_cast<std::uint8_t>(name.size());
        } else {
            longText = name;
        }
    }

    std::string_view View() const {
        return longText.empty() ? std::string_view(inlineText.data(), inlineLength) : std::string_view(longText);
    }

private:
    std::array<char, 63> inlineText{};
    std::uint8_t inlineLength = 0;
    std::string longText;  // only for names too long to sit inline
};

}  // namespace tusk
