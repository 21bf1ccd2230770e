// The --check-content run: the library's checks, the sound recipes, the house ads, the web addresses, then the layout of every file.
#include "app/content_check.h"

#include <string>
#include <vector>

#include "engine/audio/clip_synth.h"
#include "engine/content/content_format.h"
#include "engine/content/content_library.h"
#include "services/ads/house_creative.h"
#include "services/web_links/web_addresses.h"

namespace tusk {

int CheckContent(const ContentLibrary& content, const std::filesystem::path& contentDir, std::ostream& out,
                 std::ostream& errors) {
    std::vector<std::string> problems = content.CheckAll();
    // Sound recipes are data documents to the loader; only the synthesizer knows their rules.
    if (Result<std::vector<AudioClip>> sounds = ClipSynth().LoadFolder(contentDir / "sounds"); !sounds)
        problems.push_back(sounds.ErrorMessage());
    // A content folder without house ads is checked as far as it goes; the game itself needs them.
    if (content.FindDocument("ads", "creatives")) {
        if (Result<std::vector<HouseCreative>> creatives = LoadHouseCreatives(content); !creatives)
            problems.push_back(creatives.ErrorMessage());
    }
    if (content.FindDocument("links", "web_links")) {
        if (Result<WebAddresses> addresses = LoadWebAddresses(content); !addresses)
            problems.push_back(addresses.ErrorMessage());
    }
    for (const std::string& problem : problems) errors << problem << "\n";
    // Layout is for people editing the files; the game reads them either way, so it is only a warning.
    for (const std::filesystem::path& file : UnformattedContentFiles(contentDir))
        errors << "warning: " << file.string() << " is not in the content layout (run tools/format-content.sh)\n";
    if (problems.empty()) out << "Content is fine.\n";
    else errors << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " found.\n";
    return problems.empty() ? 0 : 1;
}

}  // namespace tusk
