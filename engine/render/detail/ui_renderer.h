// UiRenderer: the UI draw list in screen space — rounded panels, filled images, icons and text — in a few
// draws, one per run of quads of one kind.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "engine/render/detail/glyph_atlas.h"
#include "engine/render/detail/icon_atlas.h"
#include "engine/render/detail/picture_painter.h"
#include "engine/render/shader_program.h"
#include "engine/render/detail/ui_batches.h"
#include "engine/ui/ui_draw_list.h"

namespace tusk {

class ModelPictures;
struct RenderStats;

class UiRenderer {
public:
    // An Image whose icon names one of `pictures` shows that picture.
    static Result<std::unique_ptr<UiRenderer>> Create(GraphicsApi api, const std::filesystem::path& regularFont,
                                                      const std::filesystem::path& boldFont,
                                                      const ModelPictures& pictures);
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
        Vec3 params;  // corner radius, fill amount, fill flags
    };
    static constexpr int kShaderCount = 6;  // panel, glyph, icon; each with and without a fill mask

    UiRenderer(std::array<ShaderProgram, kShaderCount> programs, std::unique_ptr<GlyphAtlas> glyphs,
               std::unique_ptr<IconAtlas> icons, std::unique_ptr<PicturePainter> painter,
               const ModelPictures& pictures);
    // False when an atlas ran full: the caller clears it and builds again.
    bool Build(const UiDrawList& items);
    bool AddImage(const UiDrawItem& item);
    // The atlas slot of a model picture at the item's size; nullptr when the atlas is full.
    const IconSlot* PictureSlot(const UiDrawItem& item, const std::vector<PartDraw>& parts);
    bool AddText(const UiDrawItem& item);
    void AddQuad(int shader, const ScreenRect& rect, Vec2 uvMin, Vec2 uvMax, const Color& color, const Vec3& params);

    std::array<ShaderProgram, kShaderCount> programs;
    std::unique_ptr<GlyphAtlas> glyphs;
    std::unique_ptr<IconAtlas> icons;
    std::unique_ptr<PicturePainter> painter;
    const ModelPictures& pictures;
    // Each picture's atlas key for the pictures' revision it was drawn from: a new revision, new keys.
    std::map<std::string, int, std::less<>> pictureKeys;
    uint64_t pictureRevision = 0;
    int nextPictureKey = -1;
    std::vector<Vertex> vertices;
    UiBatches batches;
    std::set<std::string> unknownIcons;  // logged once each
    unsigned vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
};

}  // namespace tusk
