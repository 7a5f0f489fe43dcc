#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/System.h"
#include "engine/render/Window.h"

namespace engine {

class GlRenderer;
class World;

// Drives drawing for a world: with a window it polls device events before Updates and draws
// every camera and the 2D overlay after LateUpdates; without one (headless) cameras and
// projections still work on the virtual screen and nothing is drawn.
class RenderSystem : public System {
public:
    RenderSystem();
    ~RenderSystem() override;

    // Falls back to headless with a logged error when no window or GL context can be had.
    bool OpenWindow(const WindowOptions& options = {});
    void CloseWindow();
    bool hasWindow() const;

    void ProcessInput() override;
    void Render() override;

    // Writes the next drawn frame to a PNG file (logged error when it cannot be written).
    void RequestScreenshot(const std::string& path);
    bool screenshotPending() const { return !screenshotPath_.empty(); }
    bool lastScreenshotSucceeded() const { return lastScreenshotOk_; }
    // Keeps a copy of the next drawn frame's pixels (rows bottom to top) for capturedPixel().
    void RequestCapture() { captureNext_ = true; }
    bool hasCapture() const { return !capture_.empty(); }
    Color capturedPixel(int x, int y) const;
    int captureWidth() const { return captureWidth_; }
    int captureHeight() const { return captureHeight_; }
    const std::vector<std::uint8_t>& capturedPixels() const { return capture_; }

    // Draws the scene now without presenting it (measuring the submit cost); false headless.
    bool DrawWithoutPresent();
    void FinishGpu();
    int drawCalls() const;
    Window* window() { return window_.get(); }

    static RenderSystem* Current();

private:
    void DrawFrame();
    void AfterDraw();

    std::unique_ptr<Window> window_;
    std::unique_ptr<GlRenderer> renderer_;
    std::string screenshotPath_;
    bool lastScreenshotOk_ = false;
    bool captureNext_ = false;
    std::vector<std::uint8_t> capture_;
    int captureWidth_ = 0;
    int captureHeight_ = 0;
};

// Adds rendering to a world: the system, the camera conversions behind touch world positions
// and pointer rays, and the render types for scene data. Opens a window unless the world is
// headless.
void InstallRender(World& world);
void InstallRender(World& world, bool openWindow, const WindowOptions& options = {});
// Registers the render components and assets for scene data; safe to call again.
void RegisterRenderTypes();

}  // namespace engine
