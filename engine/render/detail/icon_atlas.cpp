// Icon atlas: render-to-texture of the icon shader, one slot per icon and size.
#include "engine/render/detail/icon_atlas.h"

#include <string>

#include "engine/render/detail/gl.h"
#include "engine/render/detail/ui_icons.h"

namespace tusk {
namespace {

// Keeps one square RGBA texture in which icons and caller-painted pictures are rendered on first
// request, then found again by key, width and height. Get hands Render to GetPainted as the paint
// step; on a miss GetPainted reserves a block, aims framebuffer, viewport and scissor at it,
// paints, and stores its texture coordinates. When no block can be reserved, full is set and stays
// set until Clear, which wipes texture, packer and slot map together and so ends the life of slot
// pointers handed out earlier.
const char* const kVertexShader = R"(
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// The viewport is the slot; p spans the icon's square with y up.
const char* const kFragmentShader = R"(
uniform vec4 u_slot;  // x, y, width, height in texels
uniform int u_code;
out vec4 o_color;

void main() {
    float side = min(u_slot.z, u_slot.w);
    vec2 p = (gl_FragCoord.xy - u_slot.xy - 0.5 * u_slot.zw) / side;
    o_color = Icon(u_code, p, 1.0 / side);
}
)";

}  // namespace

Result<std::unique_ptr<IconAtlas>> IconAtlas::Create(GraphicsApi api, int textureSize) {
    auto program = ShaderProgram::Build("icons", kVertexShader, std::string(kIconGlsl) + kFragmentShader, api);
    if (!program) return Error{program.ErrorMessage()};
    return std::unique_ptr<IconAtlas>(new IconAtlas(std::move(program.Value()), textureSize));
}

IconAtlas::IconAtlas(ShaderProgram builtProgram, int size)
    : program(std::move(builtProgram)), packer(size), textureSize(size) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    // Model pictures are drawn with depth; icons leave it alone.
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size, size);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    glGenVertexArrays(1, &emptyArray);
    // The texture was allocated without data, so its texels are undefined until this first clear
    // makes them transparent.
    Clear();
}

IconAtlas::~IconAtlas() {
    glDeleteVertexArrays(1, &emptyArray);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &depth);
    glDeleteTextures(1, &texture);
}

const IconSlot* IconAtlas::Get(int code, int width, int height) {
    return GetPainted(code, width, height, [this, code] { Render(code); });
}

const IconSlot* IconAtlas::GetPainted(int key, int width, int height, const std::function<void()>& paint) {
    const auto slotKey = std::make_tuple(key, width, height);
    auto found = slots.find(slotKey);
    if (found != slots.end()) return &found->second;
    int x = 0, y = 0;
    if (!packer.Allocate(width, height, x, y)) {
        full = true;
        return nullptr;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(x, y, width, height);
    // glClear ignores the viewport but obeys the scissor; without it, clearing one slot would
    // erase all the others.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width, height);
    glClearColor(0, 0, 0, 0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    paint();
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Texture rows run bottom-up: the icon's top is the slot's highest row.
    const float texel = 1.0f / textureSize;
    // A 32 x 32 slot at (1, 1) in a 1024 texture gets v = 33/1024 at its top and 1/1024 at its
    // bottom.
    IconSlot slot{Vec2(x, y + height) * texel, Vec2(x + width, y) * texel};
    // A std::map never moves its nodes, so this pointer stays valid while more slots are added.
    return &slots.emplace(slotKey, slot).first->second;
}

// Into the bound slot: the whole viewport is one icon.
void IconAtlas::Render(int code) {
    // The viewport set by GetPainted is the slot; the shader needs its origin because gl_FragCoord
    // counts from the framebuffer's corner.
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    program.Use();
    program.Set("u_slot", Vec4(viewport[0], viewport[1], viewport[2], viewport[3]));
    program.Set("u_code", code);
    glBindVertexArray(emptyArray);
    // Vertices 0, 1 and 2 land on (-1, -1), (3, -1) and (-1, 3): one triangle that covers the
    // whole viewport, with no vertex buffer.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

void IconAtlas::Clear() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glClearColor(0, 0, 0, 0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    packer.Clear();
    slots.clear();
    full = false;
}

void IconAtlas::Bind(int textureUnit) const {
    glActiveTexture(GL_TEXTURE0 + textureUnit);
    glBindTexture(GL_TEXTURE_2D, texture);
}

}  // namespace tusk
