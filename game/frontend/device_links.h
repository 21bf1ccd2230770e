// Device links: sharing the game and opening web pages from the menus' buttons, through the device's services.
#pragma once

#include <string>

namespace tusk {

class Engine;

// `subject`, `body` and the game's store page, handed to the device's sharing.
void ShareGame(Engine& engine, const std::string& subject, const std::string& body);
// `address` opened in the browser when it is an http or https address.
void OpenWebPage(Engine& engine, const std::string& address);

// The game's pages, as the content configures them; empty without the device's services.
std::string StorePage(Engine& engine);
std::string PrivacyPolicyPage(Engine& engine);

}  // namespace tusk
