// ShareApp: buttons for any scene — share the game, rate it on the store, read the privacy policy, quit.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;

// The store and privacy pages are the game's configuration (content/links/web_links.json); the share
// message is `subject`, `body` and the store page.
class ShareApp : public Component {
public:
    static void Describe(ComponentTypeBuilder<ShareApp>& type);

    std::string subject = "Share with others";
    std::string body;

    void shareText();
    void Quit();
    void PP();
    void rate();
};

}  // namespace tusk
