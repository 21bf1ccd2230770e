// CapturedImage: a frame read back from the window, rows from the top, 8-bit RGBA.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/result.h"

namespace tusk {

struct CapturedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // 0..1 per channel; (0, 0) is the top-left pixel.
    Color PixelAt(int x, int y) const;
};

// Writes a PNG; the folder must exist. The error names the file.
Result<void> WritePng(const std::filesystem::path& file, const CapturedImage& image);

}  // namespace tusk
