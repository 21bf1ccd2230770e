// ShareApp: each button hands its job to the device's services.
#include "game/frontend/share_app.h"

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "game/frontend/device_links.h"

namespace tusk {

// Lets content bind buttons to sharing, rating, the privacy page and quitting. The component keeps
// no state beyond the share message; each handler passes the engine on, and the page addresses are
// looked up at the moment of the click.
void ShareApp::Describe(ComponentTypeBuilder<ShareApp>& type) {
    type.Field("subject", &ShareApp::subject)
        .Field("body", &ShareApp::body)
        .Method("shareText", &ShareApp::shareText)
        .Method("Quit", &ShareApp::Quit)
        .Method("PP", &ShareApp::PP)
        .Method("rate", &ShareApp::rate);
}

void ShareApp::shareText() { ShareGame(GetEngine(), subject, body); }

void ShareApp::Quit() { GetEngine().Quit(); }

void ShareApp::PP() { OpenWebPage(GetEngine(), PrivacyPolicyPage(GetEngine())); }

void ShareApp::rate() { OpenWebPage(GetEngine(), StorePage(GetEngine())); }

}  // namespace tusk
