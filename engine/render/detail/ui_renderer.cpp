// UI renderer: every item becomes quads of one vertex format, drawn by the shader of its kind.
#include "engine/render/detail/ui_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/render/detail/gl.h"
#include "engine/render/render_stats.h"
#include "engine/render/text_layout.h"
#include "engine/render/detail/ui_icons.h"
#include "engine/render/model_pictures.h"

namespace tusk {
namespace {

// Turns a list of UI items into textured or shaped quads and draws them with few shader switches.
// For each list, Build walks the items and AddImage or AddText looks up atlas slots and calls
// AddQuad, which stores four vertices and registers the quad with the batches. Draw then arranges
// the batches, uploads vertices and indices, and issues one call per batch. Vertices and batches
// share the quad numbering, so they are cleared and filled together. A lookup that finds no room
// stops the build, and Draw empties the full atlases and builds once more.
const char* const kVertexShader = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_local;
layout(location = 2) in vec2 a_size;
layout(location = 3) in vec2 a_texCoord;
layout(location = 4) in vec4 a_color;
layout(location = 5) in vec3 a_params;
uniform vec2 u_screenSize;
out vec2 v_local;
out vec2 v_size;
out vec2 v_texCoord;
out vec4 v_color;
flat out vec3 v_params;

void main() {
    vec2 ndc = a_position / u_screenSize * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
    v_local = a_local;
    v_size = a_size;
    v_texCoord = a_texCoord;
    v_color = a_color;
    v_params = a_params;
}
)";

// SHAPE 0 is a rounded rectangle, 1 a glyph (coverage), 2 an icon (premultiplied colour); FILLED adds the
// fill mask. Each variant is its own program, so no pixel pays for the others' work.
const char* const kFragmentShader = R"(
in vec2 v_local;
in vec2 v_size;
in vec2 v_texCoord;
in vec4 v_color;
flat in vec3 v_params;
out vec4 o_color;
uniform sampler2D u_glyphs;
uniform sampler2D u_icons;

float SdBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

// How much of this pixel the fill shows: horizontal from the left (or right), radial clockwise
// (or not) from 12 o'clock. Edges are smoothed over one pixel.
float FillMask(float amount, int flags) {
    int method = flags - (flags / 4) * 4;
    bool counterClockwise = (flags / 4) - (flags / 8) * 2 == 0;
    bool fromRight = flags >= 8;
    if (method == 0 || amount >= 1.0) return 1.0;
    if (amount <= 0.0) return 0.0;
    if (method == 1) {
        float x = fromRight ? 1.0 - v_local.x : v_local.x;
        return clamp((amount - x) * v_size.x + 0.5, 0.0, 1.0);
    }
    vec2 d = (v_local - 0.5) * v_size;
    float turn = fract(atan(d.x, -d.y) / 6.2831853 + 1.0);
    if (counterClockwise) turn = 1.0 - turn;
    float perPixel = 6.2831853 * max(length(d), 1.0);
    return clamp((amount - turn) * perPixel + 0.5, 0.0, 1.0);
}

void main() {
#if SHAPE == 0
    vec2 p = (v_local - 0.5) * v_size;
    float radius = min(v_params.x, min(v_size.x, v_size.y) * 0.5);
    vec4 coverage = vec4(clamp(0.5 - SdBox(p, v_size * 0.5, radius), 0.0, 1.0));
#elif SHAPE == 1
    vec4 coverage = vec4(texture(u_glyphs, v_texCoord).r);
#else
    vec4 coverage = texture(u_icons, v_texCoord);
#endif
#if FILLED
    coverage *= FillMask(v_params.y, int(v_params.z + 0.5));
#endif
    o_color = vec4(coverage.rgb * v_color.rgb, coverage.a) * v_color.a;
}
)";

// The values are the SHAPE numbers the fragment shader tests, so the order must stay in step with
// its #if branches. kShapeCount is also the distance between a plain shader and its masked twin.
enum Shape { kPanel, kGlyph, kIcon, kShapeCount };

// Plain variants take 0 to 2 and masked ones 3 to 5, so a masked icon is 2 + 3 = 5. Create undoes
// this with % and / when it builds the programs.
int ShaderFor(Shape shape, bool filled) { return shape + (filled ? kShapeCount : 0); }

// A fill mask that shows the whole item needs no shader for it.
bool Masks(const UiDrawItem& item) { return item.fill != FillMethod::None && item.fillAmount < 1; }

// Bit layout the shader decodes: method (0 none, 1 horizontal, 2 radial) + 4 clockwise + 8 from the right.
float FillFlags(const UiDrawItem& item) {
    const int method = item.fill == FillMethod::Horizontal ? 1 : item.fill == FillMethod::Radial360 ? 2 : 0;
    // A clockwise radial fill gives 2 + 4 = 6, from which the shader recovers method 6 - 4 = 2 and
    // the clockwise bit. The flags travel as a float vertex attribute, hence the shader's + 0.5
    // before it truncates.
    return static_cast<float>(method + (item.fillClockwise ? 4 : 0) + (item.fillFromRight ? 8 : 0));
}

// Needs the target vertex array and GL_ARRAY_BUFFER bound, because the call records both. With a
// buffer bound, the pointer argument is read as a byte offset into it.
void Attribute(unsigned location, int components, size_t offset, size_t stride) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

// Everything that can fail happens here, before the object exists, and the first failure is
// returned with its own message. The constructor therefore receives only finished parts.
Result<std::unique_ptr<UiRenderer>> UiRenderer::Create(GraphicsApi api, const std::filesystem::path& regularFont,
                                                       const std::filesystem::path& boldFont,
                                                       const ModelPictures& pictures) {
    auto glyphs = GlyphAtlas::Create(regularFont, boldFont);
    if (!glyphs) return Error{glyphs.ErrorMessage()};
    auto icons = IconAtlas::Create(api);
    if (!icons) return Error{icons.ErrorMessage()};
    auto painter = PicturePainter::Create(api);
    if (!painter) return Error{painter.ErrorMessage()};
    std::array<ShaderProgram, kShaderCount> programs;
    for (int shader = 0; shader < kShaderCount; ++shader) {
        // Shader 4 becomes SHAPE 1 and FILLED 1, a masked glyph. The defines have to precede the
        // source, since its #if lines read them.
        const std::string defines = "#define SHAPE " + std::to_string(shader % kShapeCount) + "\n#define FILLED " +
                                    std::to_string(shader / kShapeCount) + "\n";
        auto program = ShaderProgram::Build("ui", kVertexShader, defines + kFragmentShader, api);
        if (!program) return Error{program.ErrorMessage()};
        programs[shader] = std::move(program.Value());
    }
    return std::unique_ptr<UiRenderer>(new UiRenderer(std::move(programs), std::move(glyphs.Value()),
                                                      std::move(icons.Value()), std::move(painter.Value()), pictures));
}

UiRenderer::UiRenderer(std::array<ShaderProgram, kShaderCount> builtPrograms, std::unique_ptr<GlyphAtlas> glyphAtlas,
                       std::unique_ptr<IconAtlas> iconAtlas, std::unique_ptr<PicturePainter> picturePainter,
                       const ModelPictures& modelPictures)
    : programs(std::move(builtPrograms)),
      glyphs(std::move(glyphAtlas)),
      icons(std::move(iconAtlas)),
      painter(std::move(picturePainter)),
      pictures(modelPictures) {
    // Sampler uniforms keep their value in the program, so setting them once is enough. Unit 1
    // must agree with the icons->Bind(1) call in Draw.
    for (ShaderProgram& program : programs) { program.Use(); program.Set("u_glyphs", 0); program.Set("u_icons", 1); }
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // The index buffer binding is stored in the vertex array, so it has to be made while that
    // array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    Attribute(0, 2, offsetof(Vertex, position), sizeof(Vertex));
    Attribute(1, 2, offsetof(Vertex, local), sizeof(Vertex));
    Attribute(2, 2, offsetof(Vertex, size), sizeof(Vertex));
    Attribute(3, 2, offsetof(Vertex, texCoord), sizeof(Vertex));
    Attribute(4, 4, offsetof(Vertex, color), sizeof(Vertex));
    Attribute(5, 3, offsetof(Vertex, params), sizeof(Vertex));
    glBindVertexArray(0);
}

// Deleting GL objects needs the context they were made in to be current still.
UiRenderer::~UiRenderer() {
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
}

void UiRenderer::Draw(const UiDrawList& items, Vec2 screenSize, RenderStats& stats) {
    if (items.empty()) return;
    // A failed build means some glyph or icon got no slot. The whole list is built again after
    // clearing, not just the rest, because quads already added hold texture coordinates into the
    // old atlas contents. If the second attempt also stops early, the quads gathered until then
    // are drawn.
    if (!Build(items)) {
        if (glyphs->Full()) glyphs->Clear();
        if (icons->Full()) icons->Clear();
        Build(items);
    }
    // Drawing new icons into their atlas moved the viewport.
    glViewport(0, 0, static_cast<int>(screenSize.x), static_cast<int>(screenSize.y));
    // A list can be non-empty and still give no quads, for instance when all its items are fully
    // transparent.
    if (vertices.empty()) return;
    batches.Arrange();
    const std::vector<uint32_t>& indices = batches.Indices();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The fragment shader outputs colour already multiplied by alpha, so the source factor is one.
    // With GL_SRC_ALPHA, alpha would be applied twice and soft edges would darken.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // This has to follow Build, whose glyph lookups can put new glyphs into the atlas.
    glyphs->UploadAndBind();
    icons->Bind(1);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(Vertex), vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t), indices.data(), GL_STREAM_DRAW);
    for (const UiBatches::Draw& draw : batches.Draws()) {
        ShaderProgram& program = programs[draw.shader];
        program.Use();
        // A uniform belongs to its program, so each variant needs the size set for itself.
        program.Set("u_screenSize", screenSize);
        // The offset is in bytes: a draw that starts at index 12, after two quads, begins at byte
        // 48.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<size_t>(draw.firstIndex) * sizeof(uint32_t)));
        ++stats.drawCalls;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    stats.triangles += static_cast<int>(indices.size() / 3);
}

// Returns false as soon as one item cannot get its atlas slot, leaving a partial list behind.
// Invisible or empty items are skipped before they reach AddQuad, so they use up no quad number.
bool UiRenderer::Build(const UiDrawList& items) {
    vertices.clear();
    batches.Clear();
    for (const UiDrawItem& item : items) {
        if (item.color.a <= 0 || item.rect.width <= 0 || item.rect.height <= 0) continue;
        const bool added = item.kind == UiDrawItem::Kind::Image ? AddImage(item) : AddText(item);
        if (!added) return false;
    }
    return true;
}

// False means only that an atlas slot was missing; an unknown name still counts as added, since it
// gets a rectangle. A name resolves in a fixed order: built-in icon, then model picture, then the
// fallback.
bool UiRenderer::AddImage(const UiDrawItem& item) {
    const int code = item.icon.empty() ? kPlainRectCode : IconCode(item.icon);
    const Vec3 params(item.cornerRadius, item.fillAmount, FillFlags(item));
    // Pictures are searched only when the code is negative, so a built-in icon wins over a picture
    // of the same name.
    if (const std::vector<PartDraw>* parts = code < 0 ? pictures.Find(item.icon) : nullptr) {
        const IconSlot* slot = PictureSlot(item, *parts);
        if (!slot) return false;
        AddQuad(ShaderFor(kIcon, Masks(item)), item.rect, slot->uvTopLeft, slot->uvBottomRight, item.color, params);
        return true;
    }
    if (code == kPlainRectCode) {
        AddQuad(ShaderFor(kPanel, Masks(item)), item.rect, {0, 0}, {0, 0}, item.color, params);
        return true;
    }
    if (code < 0) {
        // insert reports true only the first time a name is added, which keeps a bad name from
        // writing to the log on every frame.
        if (unknownIcons.insert(item.icon).second)
            log::Write(
                fmt::format("UI icon \"{}\" is not one the renderer draws; showing a plain rectangle", item.icon));
        AddQuad(ShaderFor(kPanel, Masks(item)), item.rect, {0, 0}, {0, 0}, item.color, params);
        return true;
    }
    // The slot is requested at the item's size in whole pixels. A width of 0.3 passes the check in
    // Build but rounds to 0, hence the minimum of 1.
    const int width = std::max(1, static_cast<int>(std::lround(item.rect.width)));
    const int height = std::max(1, static_cast<int>(std::lround(item.rect.height)));
    const IconSlot* slot = icons->Get(code, width, height);
    if (!slot) return false;
    AddQuad(ShaderFor(kIcon, Masks(item)), item.rect, slot->uvTopLeft, slot->uvBottomRight, item.color, params);
    return true;
}

// Gives each picture name a numeric key for the icon atlas. When the revision changes, the names
// are forgotten while the counter runs on, so a name gets a key not used before and cannot pick up
// an image painted for the older revision.
const IconSlot* UiRenderer::PictureSlot(const UiDrawItem& item, const std::vector<PartDraw>& parts) {
    if (pictures.Revision() != pictureRevision) {
        pictureKeys.clear();
        pictureRevision = pictures.Revision();
    }
    auto key = pictureKeys.find(item.icon);
    if (key == pictureKeys.end()) key = pictureKeys.emplace(item.icon, nextPictureKey--).first;
    const int width = std::max(1, static_cast<int>(std::lround(item.rect.width)));
    const int height = std::max(1, static_cast<int>(std::lround(item.rect.height)));
    // The callback captures locals and parameters by reference, so it is valid only for the
    // duration of this call.
    return icons->GetPainted(key->second, width, height,
                             [&] { painter->Paint(parts, Vec2(width, height)); });
}

bool UiRenderer::AddText(const UiDrawItem& item) {
    if (item.text.empty()) return true;
    // Rounding comes before the clamp, so 2.4 becomes 2 and then 4, while 500 becomes 300. Layout
    // and glyph lookup below use the same face, which keeps spacing and bitmaps at one size.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(item.fontSize)), 4, 300);
    GlyphAtlas::Face& face = glyphs->FaceFor(item.bold, pixelSize);
    const TextLayout layout = LayoutText(DecodeUtf8(item.text), item.rect, item.alignment, item.wrap, face);
    // Zero radius, full amount and no flags: text ignores the item's fill settings and always
    // takes the unmasked glyph shader.
    const Vec3 glyphParams(0, 1, 0);
    Color shadow = item.shadowColor;
    // The shadow fades along with its text: a shadow alpha of 0.4 under text at 0.5 is drawn at
    // 0.2.
    shadow.a *= item.color.a;
    // Shadows first, so every letter sits on top of all the shadows.
    for (int layer = item.shadow ? 0 : 1; layer < 2; ++layer) {
        const Vec2 shift = layer == 0 ? item.shadowOffset : Vec2(0, 0);
        for (const PlacedGlyph& placed : layout.glyphs) {
            const AtlasGlyph* glyph = face.Glyph(placed.codepoint);
            // Quads of this text that were already added need no undoing, because the next Build
            // starts by clearing everything.
            if (!glyph) return false;
            // A glyph without width, such as a space, has nothing to draw. Skipping it moves no
            // other letter, as the pen positions are already fixed by the layout.
            if (glyph->size.x <= 0) continue;
            const Vec2 at = placed.pen + glyph->offset + shift;
            AddQuad(ShaderFor(kGlyph, false), {at.x, at.y, glyph->size.x, glyph->size.y}, glyph->uvMin,
                    glyph->uvMax, layer == 0 ? shadow : item.color, glyphParams);
        }
    }
    return true;
}

void UiRenderer::AddQuad(int shader, const ScreenRect& rect, Vec2 uvMin, Vec2 uvMax, const Color& color,
                         const Vec3& params) {
    // One Add must go with exactly four vertices, or every later quad's indices would point at the
    // wrong corners.
    batches.Add(shader, rect);
    const Vec2 size(rect.width, rect.height);
    const Vec4 rgba(color.r, color.g, color.b, color.a);
    // The order runs round the rectangle from the top left, as the fan triangles 0, 1, 2 and 0, 2,
    // 3 in UiBatches::Arrange require. Any other order would fold the quad.
    const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Vec2& c : corners) {
        // The corner also serves as the blend factor per axis: for (1, 0), a rectangle at x 10
        // with width 40 gives x 50, with u from uvMax and v from uvMin.
        vertices.push_back({Vec2(rect.x, rect.y) + c * size, c, size, glm::mix(uvMin, uvMax, c), rgba, params});
    }
}

}  // namespace tusk
