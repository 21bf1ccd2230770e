// Captured images and PNG files (stb_image_write from Debian's libstb).
#include "engine/render/captured_image.h"

#include <stb/stb_image_write.h>

namespace tusk {

// Reads single pixels from a tightly packed RGBA image and saves whole images as PNG. PixelAt does
// no range check: x and y must lie inside. With width 10, pixel (3, 2) starts at byte (2 * 10 + 3)
// * 4 = 92.
Color CapturedImage::PixelAt(int x, int y) const {
    const size_t at = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[at] / 255.0f, rgba[at + 1] / 255.0f, rgba[at + 2] / 255.0f, rgba[at + 3] / 255.0f};
}

Result<void> WritePng(const std::filesystem::path& file, const CapturedImage& image) {
    if (image.width <= 0 || image.height <= 0) return Error{"Nothing to write to " + file.string() + ": empty image"};
    if (!stbi_write_png(file.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4))
        return Error{"Could not write the screenshot " + file.string() + " (is the folder there and writable?)"};
    return {};
}

}  // namespace tusk
