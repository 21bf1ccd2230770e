// Renderer: draws each frame — the 3D world from the main Camera, then the UI — and presents it.
//
// Add it to the engine after every other system; its Render draws, then calls SdlPlatform::Present.
// Headless runs simply have no Renderer.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/engine_system.h"
#include "engine/core/result.h"
#include "engine/render/captured_image.h"
#include "engine/render/model_pictures.h"
#include "engine/render/render_quality.h"
#include "engine/render/render_stats.h"
#include "engine/render/render_world.h"

namespace tusk {

class Engine;
class ModelPass;
class SdlPlatform;
class ShadowPass;
class SkyPass;
class SnowPass;
class UiRenderer;

struct RendererOptions {
    std::filesystem::path font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::filesystem::path boldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // Wait for the GPU before every present, so that a swap paced by vsync holds only the wait for the
    // display and frame figures can tell work from waiting. Costs the overlap of CPU and GPU: for --stats.
    bool finishBeforePresent = false;
};

class Renderer final : public EngineSystem {
public:
    // Builds the shaders and opens the fonts in the platform's context (current on this thread).
    static Result<std::unique_ptr<Renderer>> Create(Engine& engine, SdlPlatform& platform,
                                                    const RendererOptions& options = {});
    ~Renderer() override;

    void Render(Engine& engine) override;

    // Draws the current state once more and reads it back, without presenting: after N frames this is
    // exactly frame N. The app's --screenshot calls SaveScreenshot once its frames have run.
    Result<CapturedImage> Capture();
    Result<void> SaveScreenshot(const std::filesystem::path& file);

    const RenderStats& LastFrameStats() const { return stats; }

    // The model pictures the UI shows wherever an Image's icon names one; they outlive scene loads.
    ModelPictures& Pictures() { return pictures; }

    // From the next frame on; the draw distance is kept within 0.25..1.
    void SetQuality(const RenderQuality& quality);
    const RenderQuality& Quality() const { return quality; }

private:
    Renderer(Engine& engine, SdlPlatform& platform, const RendererOptions& options);
    void DrawFrame();
    void DrawWorld();

    Engine& engine;
    SdlPlatform& platform;
    bool finishBeforePresent;
    std::unique_ptr<ModelPass> modelPass;
    std::unique_ptr<SkyPass> skyPass;
    std::unique_ptr<ShadowPass> shadowPass;
    std::unique_ptr<SnowPass> snowPass;
    std::unique_ptr<UiRenderer> uiRenderer;
    ModelPictures pictures;
    RenderWorld world;
    RenderStats stats;
    RenderQuality quality;
};

}  // namespace tusk
