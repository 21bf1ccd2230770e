// RotatingFile: an append-only text file that moves aside to name.1, name.2, ... at a size limit.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace tusk {

class RotatingFile {
public:
    // Nothing is opened or created before the first Append. `keptOldFiles` old files stay beside the
    // current one (name.1 the newest); older ones are removed.
    RotatingFile(std::filesystem::path file, std::uintmax_t limitBytes, int keptOldFiles);

    // Adds `line` and a line break. A file never grows past the limit unless the line alone is longer.
    // False when the file cannot be written (the line is lost; the next call tries again).
    bool AppendLine(std::string_view line);
    void Flush();

    const std::filesystem::path& Path() const { return file; }

private:
    bool Open();
    void Rotate();

    std::filesystem::path file;
    std::uintmax_t limitBytes;
    int keptOldFiles;
    std::ofstream out;
    std::uintmax_t size = 0;
};

}  // namespace tusk
