// Sharing: handing a short message about the game to the player, to pass on wherever they like.
#pragma once

#include <string>

namespace tusk {

struct ShareMessage {
    std::string subject;
    std::string body;
    std::string address;  // the game's store page
};

// The message as one text: subject, body and address a line each; empty parts are left out, and the
// address is not repeated when the body already holds it.
std::string ShareTextOf(const ShareMessage& message);

class Sharing {
public:
    virtual ~Sharing() = default;
    // The player is told the outcome by the implementation (a phone's share sheet, a desktop notice).
    virtual void ShareText(const ShareMessage& message) = 0;
};

}  // namespace tusk
