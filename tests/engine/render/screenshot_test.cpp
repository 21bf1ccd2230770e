// Tests for screenshots (PNG files of the current frame) and for the shaders under GLSL ES 3.00.
#include <filesystem>

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "tests/engine/render/render_scene.h"

namespace tusk {
namespace {

// Drives a renderer through small scenes and checks what comes out of it: a PNG on disk that must
// match the captured pixels, an error result when the target folder is absent, and a frame drawn
// through an OpenGL ES 3.0 context. The two file tests build their paths with this helper, in the
// system's temp folder and from a fixed name, so two runs at the same time would share a file.
std::filesystem::path TempPng(const char* name) {
    return std::filesystem::temp_directory_path() / (std::string("tusk_render_") + name + ".png");
}

TEST(RendererScreenshot, SaveScreenshot_WritesThePngOfTheCurrentFrame) {
    RenderScene scene;
    TUSK_REQUIRE_RENDERER(scene);
    scene.AddCamera();
    scene.AddPart(PartShape::Box, {0, 0, -4}, {1, 1, 1}, {1, 0.1f, 0.1f, 1});
    scene.Frame();
    const std::filesystem::path file = TempPng("frame");
    ASSERT_TRUE(scene.renderer->SaveScreenshot(file).Ok());
    // No frame is drawn between the save and this capture, so both show the same picture.
    const CapturedImage expected = scene.renderer->Capture().Value();

    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb_image return RGBA whatever the file stores, so the bytes line up with
    // the capture's.
    unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
    EXPECT_TRUE(std::equal(expected.rgba.begin(), expected.rgba.end(), pixels));
    stbi_image_free(pixels);
    std::filesystem::remove(file);
}

TEST(RendererScreenshot, IntoAMissingFolder_FailsNamingTheFile) {
    RenderScene scene;
    TUSK_REQUIRE_RENDERER(scene);
    // The slashes turn the name into nested folders, starting with "tusk_render_no", and nothing
    // here creates them.
    const std::filesystem::path file = TempPng("no/such/folder/shot");
    const Result<void> saved = scene.renderer->SaveScreenshot(file);
    ASSERT_FALSE(saved.Ok());
    EXPECT_NE(saved.ErrorMessage().find(file.string()), std::string::npos);
}

TEST(RendererShaders, EveryShader_AlsoBuildsAsGlslEs300) {
    WindowOptions options = WindowedEngine::TestWindow();
    options.api = GraphicsApi::OpenGlEs30;
    RenderScene scene(options);
    // A machine without such a context skips the test, but a window whose renderer couldn't be
    // made fails it.
    if (!scene.HasWindow()) GTEST_SKIP() << "No OpenGL ES 3.0 context here: " << scene.error;
    ASSERT_NE(scene.renderer, nullptr) << scene.rendererError;
    scene.AddCamera();
    scene.AddPart(PartShape::Box, {0, 0, -4}, {1, 1, 1}, {1, 0.1f, 0.1f, 1});
    const CapturedImage image = scene.Shot();
    EXPECT_GT(image.PixelAt(160, 120).r, 0.45f);
}

}  // namespace
}  // namespace tusk
