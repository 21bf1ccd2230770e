// PicturePainter: draws a model picture's parts into the current viewport, framed and lit like a product shot.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/result.h"
#include "engine/render/model_pass.h"
#include "engine/render/render_world.h"

namespace tusk {

class PicturePainter {
public:
    static Result<std::unique_ptr<PicturePainter>> Create(GraphicsApi api);

    // Seen from the model's right (+X) and a little above, its forward (-Z) to the picture's right; the
    // parts' bounds fill `viewportSize` less a margin, centred. Depth must be cleared by the caller.
    void Paint(const std::vector<PartDraw>& parts, Vec2 viewportSize);

private:
    explicit PicturePainter(std::unique_ptr<ModelPass> pass) : pass(std::move(pass)) {}

    // A pass of its own: the world's pass keeps its terrain meshes only while it draws them each frame.
    std::unique_ptr<ModelPass> pass;
    RenderWorld world;
};

}  // namespace tusk
