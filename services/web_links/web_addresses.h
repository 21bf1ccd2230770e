// WebAddresses: the game's own pages on the web, read from content/links/web_links.json.
#pragma once

#include <string>

#include "engine/core/result.h"

namespace tusk {

class ContentLibrary;

// {"storePage": "https://...", "privacyPolicyPage": "https://..."}: the store page is shared with the
// game and opened to rate it, the privacy policy is opened from its button.
struct WebAddresses {
    std::string storePage;
    std::string privacyPolicyPage;
};

// Both addresses, each an http or https address; an error names the file and the key.
Result<WebAddresses> LoadWebAddresses(const ContentLibrary& content);

}  // namespace tusk
