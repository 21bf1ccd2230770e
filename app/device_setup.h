// The desktop's device services put together: the network state, the rating dialog, sharing and web links.
#pragma once

#include "engine/core/result.h"
#include "game/monetization/game_services.h"
#include "services/reachability/reachability.h"
#include "services/web_links/web_links.h"

namespace tusk {

class ContentLibrary;
class Engine;
class UiSystem;
struct Options;

// What the device services lean on; owned by whoever runs the game, for as long as frames run.
struct DesktopDevice {
    InterfaceReachability network;
    SpawnLauncher launcher;
    DesktopWebLinks webLinks{launcher};
};

// Adds the switchable network state, the clipboard sharing and the local review dialog to `engine`
// (their notices and dialog drawn over `ui`) and gives them out for GameServices. A headless run
// counts as online, so what it plays does not hang on the machine's network; a script switches it.
// Fails when content/links/web_links.json is missing or holds an address that would not be opened.
Result<DeviceServices> AddDesktopDevice(Engine& engine, UiSystem& ui, const ContentLibrary& content,
                                        const Options& options, DesktopDevice& device);

}  // namespace tusk
