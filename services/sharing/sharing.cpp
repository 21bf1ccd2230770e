// Sharing: the message as one text.
#include "services/sharing/sharing.h"

namespace tusk {

// Joins the non-empty parts with newlines between them and none at the end; an address found
// anywhere inside the body is not added again.
std::string ShareTextOf(const ShareMessage& message) {
    std::string text;
    auto addLine = [&text](const std::string& line) {
        if (line.empty()) return;
        if (!text.empty()) text += '\n';
        text += line;
    };
    addLine(message.subject);
    addLine(message.body);
    if (message.body.find(message.address) == std::string::npos) addLine(message.address);
    return text;
}

}  // namespace tusk
