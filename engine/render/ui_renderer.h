// UiRenderer: the UI draw list in screen space — rounded panels, filled images, icons and text — in one draw.
#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/icon_atlas.h"
#include "engine/render/shader_program.h"
#include "engine/ui/ui_draw_list.h"

namespace tusk {

struct RenderStats;

class UiRenderer {
public:
    static Result<std::unique_ptr<UiRenderer>> Create(GraphicsApi api, const std::filesystem::path& regularFont,
                                                      const std::filesystem::path& boldFont);
    ~UiRenderer();

    // Items back to front, in pixels of a `screenSize` window.
    void Draw(const UiDrawList& items, Vec2 screenSize, RenderStats& stats);

private:
    struct Vertex {
        Vec2 position;  // pixels
        Vec2 local;     // 0..1 across the item's rect
        Vec2 size;      // the rect, pixels
        Vec2 texCoord;  // glyph or icon atlas
        Vec4 color;
        Vec4 params;  // corner radius, shape code, fill amount, fill flags
    };

    UiRenderer(ShaderProgram program, std::unique_ptr<GlyphAtlas> glyphs, std::unique_ptr<IconAtlas> icons);
    // False when an atlas ran full: the caller clears it and builds again.
    bool Build(const UiDrawList& items);
    bool AddImage(const UiDrawItem& item);
    bool AddText(const UiDrawItem& item);
    void AddQuad(const ScreenRect& rect, Vec2 uvMin, Vec2 uvMax, const Color& color, const Vec4& params);

    ShaderProgram program;
    std::unique_ptr<GlyphAtlas> glyphs;
    std::unique_ptr<IconAtlas> icons;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::set<std::string> unknownIcons;  // logged once each
    unsigned vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
};

}  // namespace tusk
