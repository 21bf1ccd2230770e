// Renderer: the frame's passes in order.
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/camera.h"
#include "engine/render/camera_frame.h"
#include "engine/render/detail/environment.h"
#include "engine/render/detail/gl.h"
#include "engine/render/model_pass.h"
#include "engine/render/detail/shadow_pass.h"
#include "engine/render/detail/sky_pass.h"
#include "engine/render/detail/snow_pass.h"
#include "engine/render/detail/ui_renderer.h"
#include "engine/render/view_culling.h"
#include "engine/ui/ui_system.h"

namespace tusk {
namespace {

// Behind the UI when no camera looks at the world (menus without a 3D backdrop).
constexpr Vec3 kNoCameraColor{0.10f, 0.11f, 0.14f};

// Moves a made pass into its slot, or leaves the slot alone and keeps the error text. The bool
// lets Create chain the calls with &&, so the first failure stops the chain and its message is the
// one reported.
template <class Pass>
bool Assign(std::unique_ptr<Pass>& slot, Result<std::unique_ptr<Pass>> made, std::string& error) {
    if (!made) {
        error = made.ErrorMessage();
        return false;
    }
    slot = std::move(made.Value());
    return true;
}

}  // namespace

Result<std::unique_ptr<Renderer>> Renderer::Create(Engine& engine, SdlPlatform& platform,
                                                   const RendererOptions& options) {
    std::unique_ptr<Renderer> renderer(new Renderer(engine, platform, options));
    const GraphicsApi api = platform.Api();
    std::string error;
    const bool ok = Assign(renderer->modelPass, ModelPass::Create(api), error) &&
                    Assign(renderer->skyPass, SkyPass::Create(api), error) &&
                    Assign(renderer->shadowPass, ShadowPass::Create(api), error) &&
                    Assign(renderer->snowPass, SnowPass::Create(api), error) &&
                    Assign(renderer->uiRenderer, UiRenderer::Create(api, options.font, options.boldFont, renderer->pictures), error);
    // Leaving here destroys the half-built renderer, and with it the passes already made.
    if (!ok) return Error{error};
    return renderer;
}

Renderer::Renderer(Engine& engine, SdlPlatform& platform, const RendererOptions& options)
    : engine(engine), platform(platform), finishBeforePresent(options.finishBeforePresent) {}

Renderer::~Renderer() = default;

void Renderer::Render(Engine&) {
    // Minimized: nothing is seen, so nothing is drawn; Present only waits.
    if (!platform.IsMinimized()) {
        DrawFrame();
        // glFinish blocks until the GPU has completed the frame, so the drawing is done before
        // Present is called.
        if (finishBeforePresent) glFinish();
    }
    platform.Present(engine);
}

void Renderer::DrawFrame() {
    // Reset here so that the counts cover a single DrawFrame, including one made by Capture.
    stats = {};
    glViewport(0, 0, engine.screen.width, engine.screen.height);
    GatherRenderWorld(engine, world);
    stats.partsInScene = static_cast<int>(world.parts.size());
    DrawWorld();
    // The UI comes after the world so that it lands on top, and it is drawn even when DrawWorld
    // returned early for want of a camera.
    if (const UiSystem* ui = engine.GetSystem<UiSystem>()) {
        uiRenderer->Draw(ui->BuildDrawList(), Vec2(engine.screen.width, engine.screen.height), stats);
    }
}

void Renderer::DrawWorld() {
    // glClear obeys the depth mask: with depth writes left off by an earlier pass, the old depths
    // would survive the clear.
    glDepthMask(GL_TRUE);
    if (!world.camera) {
        glClearColor(kNoCameraColor.r, kNoCameraColor.g, kNoCameraColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    Environment env = ResolveEnvironment(world.settings, world.light);
    // Scales the local copy, so the scene's settings keep their values. At a drawDistance of 0.5,
    // fog from 60 to 320 becomes 30 to 160. This must precede the ViewCulling below, which takes
    // the scaled distances and a far plane shortened by the same factor.
    env.fogStart *= quality.drawDistance;
    env.fogEnd *= quality.drawDistance;
    glClearColor(env.look->horizon.r, env.look->horizon.g, env.look->horizon.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const CameraFrame camera = CameraFrame::From(*world.camera, Vec2(engine.screen.width, engine.screen.height));
    const ViewCulling view(camera, world.camera->farClipPlane * quality.drawDistance, env.fogStart, env.fogEnd);
    modelPass->Draw(world, env, camera, view, stats);
    skyPass->Draw(env, camera, stats);
    // Switching shadows or snow off skips only their drawing; GatherRenderWorld still collects
    // them.
    if (quality.shadows) shadowPass->Draw(world.shadows, env, camera, stats);
    if (quality.snow) snowPass->Draw(world.snow, env, camera, engine.time.time, stats);
}

void Renderer::SetQuality(const RenderQuality& chosen) {
    quality = chosen;
    // The finite test is needed because clamp lets NaN through, as comparisons with NaN are false.
    // NaN and infinity give 1, 0.1 gives 0.25 and 3 gives 1.
    quality.drawDistance = std::isfinite(chosen.drawDistance) ? std::clamp(chosen.drawDistance, 0.25f, 1.0f) : 1.0f;
}

Result<CapturedImage> Renderer::Capture() {
    // Draws afresh because the back buffer's contents are undefined once a frame has been
    // presented.
    DrawFrame();
    CapturedImage image;
    image.width = engine.screen.width;
    image.height = engine.screen.height;
    std::vector<uint8_t> bottomUp(static_cast<size_t>(image.width) * image.height * 4);
    // Rows are packed without padding, as the buffer size and the row offsets below assume.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (const GLenum error = glGetError(); error != GL_NO_ERROR)
        return Error{"Could not read the frame back (OpenGL error " + std::to_string(error) + ")"};
    image.rgba.resize(bottomUp.size());
    const size_t row = static_cast<size_t>(image.width) * 4;
    // OpenGL returns the bottom row first while the image starts at the top: with a height of 4,
    // row 0 is copied from row 3.
    for (int y = 0; y < image.height; ++y)
        std::copy_n(&bottomUp[(image.height - 1 - y) * row], row, &image.rgba[y * row]);
    // The window has no use for alpha; a screenshot is opaque.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

Result<void> Renderer::SaveScreenshot(const std::filesystem::path& file) {
    auto image = Capture();
    if (!image) return Error{image.ErrorMessage()};
    return WritePng(file, image.Value());
}

}  // namespace tusk
