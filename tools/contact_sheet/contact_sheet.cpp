// contact_sheet: lays screenshots out in one labelled grid, each shrunk to fit its cell, for tools/contact-sheet.sh.
//
//   contact_sheet OUT.png COLUMNS CELL_PIXELS LABEL FILE [LABEL FILE ...]
//
// Pictures fill the grid row by row; each keeps its aspect inside a square cell, so a portrait shot
// stands as tall as a landscape one is wide. A missing or unreadable picture leaves its cell empty with
// its label in red, and the sheet is still written: one broken screen should not hide the others.
#include <stb/stb_easy_font.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kMargin = 12;
constexpr int kLabelHeight = 30;
constexpr int kTextScale = 2;

struct Rgb {
    unsigned char r, g, b;
};

class Sheet {
public:
    Sheet(int width, int height) : width(width), height(height), pixels(static_cast<size_t>(width) * height * 3) {
        Fill(0, 0, width, height, {32, 36, 40});
    }

    void Fill(int x0, int y0, int w, int h, Rgb color) {
        for (int y = std::max(0, y0); y < std::min(height, y0 + h); ++y)
            for (int x = std::max(0, x0); x < std::min(width, x0 + w); ++x) Put(x, y, color);
    }

    // Each sheet pixel averages the block of source pixels it covers, so thin HUD lines survive the shrink.
    void Blit(const unsigned char* rgb, int sourceWidth, int sourceHeight, int x0, int y0, int w, int h) {
        for (int y = 0; y < h; ++y) {
            const int sy0 = y * sourceHeight / h, sy1 = std::max(sy0 + 1, (y + 1) * sourceHeight / h);
            for (int x = 0; x < w; ++x) {
                const int sx0 = x * sourceWidth / w, sx1 = std::max(sx0 + 1, (x + 1) * sourceWidth / w);
                unsigned sum[3] = {0, 0, 0}, count = 0;
                for (int sy = sy0; sy < sy1; ++sy)
                    for (int sx = sx0; sx < sx1; ++sx, ++count)
                        for (int c = 0; c < 3; ++c) sum[c] += rgb[(static_cast<size_t>(sy) * sourceWidth + sx) * 3 + c];
                Put(x0 + x, y0 + y,
                    {static_cast<unsigned char>(sum[0] / count), static_cast<unsigned char>(sum[1] / count),
                     static_cast<unsigned char>(sum[2] / count)});
            }
        }
    }

    // stb_easy_font builds letters from axis-aligned quads; they are filled at kTextScale.
    void Label(int x0, int y0, const std::string& text, Rgb color) {
        std::vector<char> vertices(text.size() * 270 + 1024);
        std::string copy = text;
        const int quads = stb_easy_font_print(0, 0, copy.data(), nullptr, vertices.data(), static_cast<int>(vertices.size()));
        const float* v = reinterpret_cast<const float*>(vertices.data());
        for (int q = 0; q < quads; ++q, v += 16) {  // 4 vertices of x, y, z, colour
            const int left = static_cast<int>(v[0]) * kTextScale, top = static_cast<int>(v[1]) * kTextScale;
            const int right = static_cast<int>(v[8]) * kTextScale, bottom = static_cast<int>(v[9]) * kTextScale;
            Fill(x0 + left, y0 + top, right - left, bottom - top, color);
        }
    }

    bool Write(const char* file) const { return stbi_write_png(file, width, height, 3, pixels.data(), width * 3) != 0; }

private:
    void Put(int x, int y, Rgb color) {
        unsigned char* p = &pixels[(static_cast<size_t>(y) * width + x) * 3];
        p[0] = color.r, p[1] = color.g, p[2] = color.b;
    }

    int width, height;
    std::vector<unsigned char> pixels;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6 || (argc - 4) % 2 != 0) {
        std::fprintf(stderr, "usage: contact_sheet OUT.png COLUMNS CELL_PIXELS LABEL FILE [LABEL FILE ...]\n");
        return 2;
    }
    const int columns = std::max(1, std::atoi(argv[2]));
    const int cell = std::max(64, std::atoi(argv[3]));
    const int count = (argc - 4) / 2;
    const int rows = (count + columns - 1) / columns;
    const int pitchX = cell + kMargin, pitchY = cell + kLabelHeight + kMargin;
    Sheet sheet(kMargin + columns * pitchX, kMargin + rows * pitchY);

    int failures = 0;
    for (int i = 0; i < count; ++i) {
        const std::string label = argv[4 + 2 * i];
        const char* file = argv[5 + 2 * i];
        const int cellX = kMargin + (i % columns) * pitchX, cellY = kMargin + (i / columns) * pitchY;
        int w = 0, h = 0, channels = 0;
        unsigned char* rgb = stbi_load(file, &w, &h, &channels, 3);
        if (!rgb) {
            std::fprintf(stderr, "contact_sheet: could not read %s\n", file);
            sheet.Label(cellX, cellY + cell + 6, label + " (missing)", {255, 96, 80});
            ++failures;
            continue;
        }
        const float fit = std::min(static_cast<float>(cell) / w, static_cast<float>(cell) / h);
        const int drawW = std::max(1, static_cast<int>(w * fit)), drawH = std::max(1, static_cast<int>(h * fit));
        sheet.Blit(rgb, w, h, cellX + (cell - drawW) / 2, cellY + (cell - drawH), drawW, drawH);
        stbi_image_free(rgb);
        sheet.Label(cellX, cellY + cell + 6, label, {230, 230, 230});
    }
    if (!sheet.Write(argv[1])) {
        std::fprintf(stderr, "contact_sheet: could not write %s\n", argv[1]);
        return 1;
    }
    std::printf("%s: %d pictures in %d x %d cells%s\n", argv[1], count - failures, columns, rows,
                failures ? ", some missing (see above)" : "");
    return failures ? 1 : 0;
}
