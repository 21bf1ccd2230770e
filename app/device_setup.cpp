// The desktop's device services: made, added to the engine, and handed out.
#include "app/device_setup.h"

#include "app/options.h"
#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"
#include "game/frontend/app_review.h"
#include "services/reachability/switched_reachability.h"
#include "services/review/local_review_service.h"
#include "services/sharing/clipboard_sharing.h"

namespace tusk {

// Builds the desktop's sharing, review and network services and collects pointers to them in one
// struct. The web addresses are loaded first, so a failure there leaves the engine and the UI
// untouched. The engine takes ownership of the systems, and the struct only points at them and
// into `device`, so both must outlive its users.
Result<DeviceServices> AddDesktopDevice(Engine& engine, UiSystem& ui, const ContentLibrary& content,
                                        const Options& options, DesktopDevice& device) {
    Result<WebAddresses> addresses = LoadWebAddresses(content);
    if (!addresses) return Error{addresses.ErrorMessage()};
    DeviceServices services;
    services.addresses = addresses.Value();
    services.webLinks = &device.webLinks;
    services.offlineOk = options.offlineOk;
    services.reachability =
        &engine.AddSystem(std::make_unique<SwitchedReachability>(options.headless ? nullptr : &device.network));
    auto sharing = std::make_unique<ClipboardSharing>(engine);
    // Must come before the move below, which empties the pointer; the object itself stays put, so
    // the UI's reference holds.
    ui.AddOverlay(*sharing);
    services.sharing = &engine.AddSystem(std::move(sharing));
    auto review = std::make_unique<LocalReviewService>(engine, device.webLinks, services.addresses.storePage, MissionInPlay);
    ui.AddOverlay(*review);
    services.review = &engine.AddSystem(std::move(review));
    return services;
}

}  // namespace tusk
