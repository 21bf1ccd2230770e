// RotatingFile: appending, and the move-aside at the size limit.
#include "services/analytics/rotating_file.h"

#include <system_error>

namespace tusk {
namespace {

std::filesystem::path OldFile(const std::filesystem::path& file, int number) {
    std::filesystem::path old = file;
    old += "." + std::to_string(number);
    return old;
}

}  // namespace

RotatingFile::RotatingFile(std::filesystem::path file, std::uintmax_t limitBytes, int keptOldFiles)
    : file(std::move(file)), limitBytes(limitBytes), keptOldFiles(keptOldFiles) {}

bool RotatingFile::AppendLine(std::string_view line) {
    if (!out.is_open() && !Open()) return false;
    const std::uintmax_t bytes = line.size() + 1;
    if (size > 0 && size + bytes > limitBytes) {
        Rotate();
        if (!Open()) return false;
    }
    out << line << '\n';
    if (!out) {
        out.close();  // reopened by the next call
        return false;
    }
    size += bytes;
    return true;
}

void RotatingFile::Flush() {
    if (out.is_open()) out.flush();
}

bool RotatingFile::Open() {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    out.clear();
    out.open(file, std::ios::app | std::ios::binary);
    if (!out.is_open()) return false;
    const std::uintmax_t existing = std::filesystem::file_size(file, error);
    size = error ? 0 : existing;  // not a regular file (a pipe): nothing to count
    return true;
}

void RotatingFile::Rotate() {
    out.close();
    std::error_code error;
    // Oldest first, so that no rename lands on a file still to be moved.
    std::filesystem::remove(OldFile(file, keptOldFiles), error);
    for (int number = keptOldFiles - 1; number >= 1; --number)
        std::filesystem::rename(OldFile(file, number), OldFile(file, number + 1), error);
    if (keptOldFiles > 0) std::filesystem::rename(file, OldFile(file, 1), error);
    else std::filesystem::remove(file, error);
}

}  // namespace tusk
