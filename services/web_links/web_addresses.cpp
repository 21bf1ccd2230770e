// WebAddresses: reading and checking content/links/web_links.json.
#include "services/web_links/web_addresses.h"

#include <utility>

#include <fmt/format.h>

#include "engine/content/content_library.h"
#include "engine/content/content_value.h"
#include "services/web_links/web_address.h"

namespace tusk {

// Reads the two page addresses from one content document and checks each before storing it. The
// first missing or refused value ends the load with an error, so a caller gets both addresses or
// none.
Result<WebAddresses> LoadWebAddresses(const ContentLibrary& content) {
    constexpr const char* kFile = "links/web_links.json";
    const ContentValue document = content.FindDocument("links", "web_links");
    if (!document) return Error{fmt::format("{} is missing", kFile)};
    WebAddresses addresses;
    for (auto [key, field] : {std::pair{"storePage", &addresses.storePage},
                              {"privacyPolicyPage", &addresses.privacyPolicyPage}}) {
        const ContentValue value = document.Find(key);
        // This reason survives only when the value is not a string; otherwise the address check
        // overwrites it on refusal.
        std::string whyNot = "it is not a text";
        if (!value.IsString() || !IsOpenableWebAddress(value.AsString(), &whyNot))
            return Error{fmt::format("{}: /{} must be an http or https address ({})", kFile, key, whyNot)};
        *field = value.AsString();
    }
    return addresses;
}

}  // namespace tusk
