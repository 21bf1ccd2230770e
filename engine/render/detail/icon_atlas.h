// IconAtlas: every named icon drawn once per pixel size by the icon shader into an RGBA texture,
// so the UI pass only samples it (premultiplied colour); model pictures are painted into it the same way.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <tuple>

#include "engine/core/math.h"
#include "engine/core/result.h"
#include "engine/render/shader_program.h"
#include "engine/render/detail/shelf_packer.h"

namespace tusk {

struct IconSlot {
    Vec2 uvTopLeft{0, 0};
    Vec2 uvBottomRight{0, 0};
};

class IconAtlas {
public:
    static Result<std::unique_ptr<IconAtlas>> Create(GraphicsApi api, int textureSize = 1024);
    ~IconAtlas();

    // The icon `code` (ui_icons.h) at width x height pixels, drawn on first use; nullptr when the
    // atlas is full. Drawing switches framebuffers: call it before the UI's own draw, then restore
    // the viewport.
    const IconSlot* Get(int code, int width, int height);
    // A slot of width x height drawn once by `paint` (into the viewport of the slot, colour and depth
    // cleared there), kept under `key` — a key of its own, below 0, so it never meets an icon code.
    const IconSlot* GetPainted(int key, int width, int height, const std::function<void()>& paint);
    bool Full() const { return full; }
    void Clear();
    void Bind(int textureUnit) const;

private:
    IconAtlas(ShaderProgram program, int textureSize);
    void Render(int code);

    ShaderProgram program;
    ShelfPacker packer;
    std::map<std::tuple<int, int, int>, IconSlot> slots;
    unsigned texture = 0, depth = 0, framebuffer = 0, emptyArray = 0;
    int textureSize;
    bool full = false;
};

}  // namespace tusk
