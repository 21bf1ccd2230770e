// GlyphAtlas: glyphs of the UI fonts rendered once (SDL_ttf) into one texture, per font and pixel size.
//
// Texts that change every frame (clocks, counters) cost nothing new: their glyphs are already there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/result.h"
#include "engine/render/detail/shelf_packer.h"
#include "engine/render/text_layout.h"

typedef struct _TTF_Font TTF_Font;

namespace tusk {

struct AtlasGlyph {
    Vec2 offset{0, 0};  // of the bitmap's top-left from the pen (x) and the line's top (y), pixels
    Vec2 size{0, 0};    // pixels; zero for blank glyphs
    Vec2 uvMin{0, 0}, uvMax{0, 0};
    float advance = 0;
};

class GlyphAtlas {
public:
    // One font at one pixel size.
    class Face : public GlyphMetricsSource {
    public:
        Face(GlyphAtlas& atlas, TTF_Font* font) : atlas(atlas), font(font) {}
        ~Face() override;
        float Advance(char32_t codepoint) override;
        float Kerning(char32_t left, char32_t right) override;
        float LineHeight() override;
        // nullptr when the atlas is full (see GlyphAtlas::Full).
        const AtlasGlyph* Glyph(char32_t codepoint);

    private:
        GlyphAtlas& atlas;
        TTF_Font* font;
        std::unordered_map<char32_t, AtlasGlyph> glyphs;
    };

    static Result<std::unique_ptr<GlyphAtlas>> Create(const std::filesystem::path& regularFont,
                                                      const std::filesystem::path& boldFont, int textureSize = 2048);
    ~GlyphAtlas();

    Face& FaceFor(bool bold, int pixelSize);
    // A glyph did not fit this frame; Clear and lay the frame's texts out again.
    bool Full() const { return full; }
    void Clear();
    // Sends the rows drawn into since the last call to the texture, and binds it.
    void UploadAndBind();

private:
    GlyphAtlas(std::filesystem::path regular, std::filesystem::path bold, int textureSize);
    // Reserves a w x h block and marks its rows for upload; false (and Full) when there is no room.
    bool Allocate(int width, int height, int& x, int& y);

    std::filesystem::path fontPaths[2];
    std::map<std::pair<bool, int>, std::unique_ptr<Face>> faces;
    int textureSize;
    std::vector<uint8_t> pixels;  // one coverage byte per texel
    unsigned texture = 0;
    ShelfPacker packer;
    int dirtyMinY = 0, dirtyMaxY = 0;  // rows [min, max) changed since the last upload
    bool full = false;
};

}  // namespace tusk
