// The --check-content run: every problem of the content, and a warning for every file out of layout.
#pragma once

#include <filesystem>
#include <ostream>

namespace tusk {

class ContentLibrary;

// Problems and warnings go to `errors`, the all-clear to `out`; 0 when there is no problem (warnings
// alone do not fail the check).
int CheckContent(const ContentLibrary& content, const std::filesystem::path& contentDir, std::ostream& out,
                 std::ostream& errors);

}  // namespace tusk
