// Glyph atlas: shelf packing into a single-channel texture.
#include "engine/render/detail/glyph_atlas.h"

#include <algorithm>

#include <fmt/format.h>
#include <SDL_ttf.h>

#include "engine/core/log.h"
#include "engine/render/detail/gl.h"

namespace tusk {
namespace {

// The glyph's bitmap, cropped to its inked texels, with the crop's place relative to pen and line top.
struct InkedBitmap {
    // One alpha byte per texel, rows from the top without padding; empty when the glyph has no
    // ink.
    std::vector<uint8_t> coverage;
    int width = 0, height = 0;
    int left = 0, top = 0;
};

// Draws the glyph in white, so that alpha alone is its coverage, then crops to the box of nonzero
// alpha. A failed call and a blank glyph such as a space both return width 0, which Glyph takes as
// nothing to pack.
InkedBitmap RenderInked(TTF_Font* font, char32_t codepoint) {
    InkedBitmap out;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return out;
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
    if (!surface) return out;
    // A fixed 32-bit format lets alphaAt take the top 8 bits of each pixel, whatever format the
    // font library returned.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!argb) return out;
    SDL_LockSurface(argb);
    auto alphaAt = [&](int x, int y) {
        return static_cast<uint8_t>(static_cast<const uint32_t*>(
                                        static_cast<const void*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                 y * argb->pitch))[x] >> 24);
    };
    // The box starts inside out, so the first inked texel sets all four sides; x1 stays -1 if
    // there is none.
    int x0 = argb->w, x1 = -1, y0 = argb->h, y1 = -1;
    for (int y = 0; y < argb->h; ++y) {
        for (int x = 0; x < argb->w; ++x) {
            if (!alphaAt(x, y)) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    if (x1 >= 0) {
        // Both edges are inclusive: ink from column 3 to column 7 is 5 wide.
        out.width = x1 - x0 + 1;
        out.height = y1 - y0 + 1;
        // SDL_ttf starts the bitmap at the pen, or further left when the glyph reaches left of it.
        out.left = std::min(minX, 0) + x0;
        out.top = y0;
        out.coverage.resize(static_cast<size_t>(out.width) * out.height);
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) out.coverage[y * out.width + x] = alphaAt(x0 + x, y0 + y);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return out;
}

}  // namespace

// The face owns its font, which has to be closed while SDL_ttf is still running.
GlyphAtlas::Face::~Face() { TTF_CloseFont(font); }

// Asking Glyph first also rasterizes and caches the glyph. When the atlas has no room Glyph
// returns null, and the font's own metrics still give the width, so text measures the same.
float GlyphAtlas::Face::Advance(char32_t codepoint) {
    if (const AtlasGlyph* glyph = Glyph(codepoint)) return glyph->advance;
    int minX, maxX, minY, maxY, advance = 0;
    TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance);
    return static_cast<float>(advance);
}

float GlyphAtlas::Face::Kerning(char32_t left, char32_t right) {
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, left, right));
}

float GlyphAtlas::Face::LineHeight() { return static_cast<float>(TTF_FontLineSkip(font)); }

// Returns the cached glyph, or rasterizes it, packs it into the atlas and caches it. Null means
// the atlas had no room; nothing is cached then, so a later call tries again. Clear destroys the
// faces, so a returned pointer must not be kept across it.
const AtlasGlyph* GlyphAtlas::Face::Glyph(char32_t codepoint) {
    auto found = glyphs.find(codepoint);
    if (found != glyphs.end()) return &found->second;
    AtlasGlyph glyph;
    int minX, maxX, minY, maxY, advance = 0;
    if (TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance) == 0)
        glyph.advance = static_cast<float>(advance);
    const InkedBitmap bitmap = RenderInked(font, codepoint);
    // A glyph without ink takes no atlas space but is still cached with its advance.
    if (bitmap.width > 0) {
        int x = 0, y = 0;
        if (!atlas.Allocate(bitmap.width, bitmap.height, x, y)) return nullptr;
        // Atlas rows are textureSize long, so the bitmap goes in row by row. In a 1024 atlas, a
        // glyph at (10, 5) starts at index 5 * 1024 + 10 = 5130.
        for (int row = 0; row < bitmap.height; ++row)
            std::copy_n(&bitmap.coverage[row * bitmap.width], bitmap.width,
                        &atlas.pixels[static_cast<size_t>(y + row) * atlas.textureSize + x]);
        const float texel = 1.0f / atlas.textureSize;
        glyph.offset = Vec2(bitmap.left, bitmap.top);
        glyph.size = Vec2(bitmap.width, bitmap.height);
        // Texture coordinates are fractions of the atlas: x 256 and width 16 in a 1024 atlas span
        // 0.25 to 0.265625.
        glyph.uvMin = Vec2(x, y) * texel;
        glyph.uvMax = Vec2(x + bitmap.width, y + bitmap.height) * texel;
    }
    return &glyphs.emplace(codepoint, glyph).first->second;
}

// Starts SDL_ttf and opens both fonts once as a trial, so a missing file is reported here and not
// at the first text drawn. The failure path undoes TTF_Init itself; after success the destructor
// does.
Result<std::unique_ptr<GlyphAtlas>> GlyphAtlas::Create(const std::filesystem::path& regularFont,
                                                       const std::filesystem::path& boldFont, int textureSize) {
    if (TTF_Init() != 0) return Error{std::string("Could not start SDL_ttf: ") + TTF_GetError()};
    for (const auto& path : {regularFont, boldFont}) {
        TTF_Font* probe = TTF_OpenFont(path.c_str(), 16);
        if (!probe) {
            TTF_Quit();
            return Error{"Could not open the UI font " + path.string() + ": " + TTF_GetError() +
                         ". Tuskmoor draws its texts in DejaVu Sans (Debian's fonts-dejavu-core)."};
        }
        TTF_CloseFont(probe);
    }
    return std::unique_ptr<GlyphAtlas>(new GlyphAtlas(regularFont, boldFont, textureSize));
}

GlyphAtlas::GlyphAtlas(std::filesystem::path regular, std::filesystem::path bold, int size)
    : fontPaths{std::move(regular), std::move(bold)},
      textureSize(size),
      pixels(static_cast<size_t>(size) * size, 0),
      packer(size),
      dirtyMinY(size) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Texels are one byte and rows have no padding; the default alignment of 4 would misread rows
    // whose length is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlyphAtlas::~GlyphAtlas() {
    // Dropping the faces closes their fonts, which must come before TTF_Quit. Deleting the texture
    // needs the OpenGL context still current.
    faces.clear();
    glDeleteTextures(1, &texture);
    TTF_Quit();
}

// Keeps one face for each pair of weight and pixel size, opened on first use. The reference is
// good until Clear.
GlyphAtlas::Face& GlyphAtlas::FaceFor(bool bold, int pixelSize) {
    auto& face = faces[{bold, pixelSize}];
    if (!face) {
        TTF_Font* font = TTF_OpenFont(fontPaths[bold ? 1 : 0].c_str(), pixelSize);
        // The paths opened at creation; failing now means the file went away mid-run.
        if (!font) {
            log::Write(fmt::format("Could not open {} at {} px: {}", fontPaths[bold ? 1 : 0].string(), pixelSize,
                                   TTF_GetError()));
            // Falls back to the regular font at the same size.
            font = TTF_OpenFont(fontPaths[0].c_str(), pixelSize);
        }
        face = std::make_unique<Face>(*this, font);
    }
    return *face;
}

// Reserves a rectangle and widens the band of rows waiting for upload: a band of 10 to 30 becomes
// 10 to 60 after a glyph at y 40, height 20. Once a request fails, full stays set until Clear.
bool GlyphAtlas::Allocate(int width, int height, int& x, int& y) {
    if (!packer.Allocate(width, height, x, y)) {
        full = true;
        return false;
    }
    dirtyMinY = std::min(dirtyMinY, y);
    dirtyMaxY = std::max(dirtyMaxY, y + height);
    return true;
}

// Empties the atlas for reuse. The faces go too, because their cached glyphs point at places about
// to be given away; FaceFor opens the fonts again.
void GlyphAtlas::Clear() {
    faces.clear();
    std::fill(pixels.begin(), pixels.end(), 0);
    packer.Clear();
    // Marks every row, so the next upload also wipes the old glyphs from the texture.
    dirtyMinY = 0;
    dirtyMaxY = textureSize;
    full = false;
}

// Call after the glyphs for a draw have been looked up, since new ones reach the texture only
// here. The texture is bound to unit 0 even when nothing changed.
void GlyphAtlas::UploadAndBind() {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (dirtyMaxY <= dirtyMinY) return;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyMinY, textureSize, dirtyMaxY - dirtyMinY, GL_RED, GL_UNSIGNED_BYTE,
                    &pixels[static_cast<size_t>(dirtyMinY) * textureSize]);
    // An inverted band means nothing to upload, and the next Allocate sets both ends through min
    // and max.
    dirtyMinY = textureSize;
    dirtyMaxY = 0;
}

}  // namespace tusk
