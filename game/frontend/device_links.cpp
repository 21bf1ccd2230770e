// Device links: the services looked up on the engine; without them the button only leaves a log line.
#include "game/frontend/device_links.h"

#include "engine/core/log.h"
#include "game/monetization/game_services.h"
#include "services/sharing/sharing.h"
#include "services/web_links/web_links.h"

namespace tusk {
namespace {

// Looks the device's services up on the engine at each call and keeps nothing in between, so every
// function here has to cope with null. The two actions then log a line and stop, while the two
// page getters return an empty string.
const DeviceServices* Device(Engine& engine) {
    const GameServices* services = GameServices::Of(engine);
    return services ? &services->device : nullptr;
}

}  // namespace

void ShareGame(Engine& engine, const std::string& subject, const std::string& body) {
    const DeviceServices* device = Device(engine);
    // The device can be present and still lack this one service, so both are tested; the order
    // matters, because the second test reads through the pointer.
    if (!device || !device->sharing) return log::Write("Share: this device has no sharing");
    device->sharing->ShareText({subject, body, device->addresses.storePage});
}

void OpenWebPage(Engine& engine, const std::string& address) {
    const DeviceServices* device = Device(engine);
    if (!device || !device->webLinks) return log::Write("Web link: this device opens no web pages");
    device->webLinks->OpenWebAddress(address);
}

std::string StorePage(Engine& engine) {
    const DeviceServices* device = Device(engine);
    return device ? device->addresses.storePage : std::string();
}

std::string PrivacyPolicyPage(Engine& engine) {
    const DeviceServices* device = Device(engine);
    return device ? device->addresses.privacyPolicyPage : std::string();
}

}  // namespace tusk
