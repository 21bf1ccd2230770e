// A throwaway content root: tests write small JSON files into it; it is removed afterwards.
#pragma once

#include <filesystem>
#include <string>

namespace tusk::test {

class ContentFolder {
public:
    ContentFolder();
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;
    ~ContentFolder();

    const std::filesystem::path& Path() const { return path; }
    // Writes `text` to <root>/<relative>, making folders as needed.
    void Write(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path path;
};

}  // namespace tusk::test
