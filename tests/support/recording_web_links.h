// RecordingWebLinks: web links that open nothing and keep every address they were asked to open.
#pragma once

#include <string>
#include <vector>

#include "services/web_links/web_links.h"

namespace tusk::test {

class RecordingWebLinks final : public WebLinks {
public:
    bool OpenWebAddress(const std::string& address) override {
        opened.push_back(address);
        return true;
    }
    std::vector<std::string> opened;
};

}  // namespace tusk::test
