/*
 * Owns the window and its GL renderer and runs the frame: draw, serve screenshot and capture
 * requests, then present. Both objects are set together or not at all, and without them the system
 * stays headless. Requests only set a flag or a path, and the next Render with a window fulfils
 * them. Current returns the most recently constructed system while it lives.
 */
#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/ImageFile.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>

namespace engine {

namespace {
RenderSystem* current = nullptr;
}

RenderSystem::RenderSystem() { current = this; }

RenderSystem::~RenderSystem() {
    CloseWindow();
    // Destroying an older system must not unset a newer one that has taken its place.
    if (current == this) current = nullptr;
}

RenderSystem* RenderSystem::Current() { return current; }

bool RenderSystem::OpenWindow(const WindowOptions& options) {
    CloseWindow();
    // Kept in locals until both steps succeed, so a failure leaves the members null and the system
    // headless, even if a window was open before.
    auto window = std::make_unique<Window>();
    std::string error;
    if (!window->Open(options, error)) {
        Log::Error("Render: " + error + "; running without a window");
        return false;
    }
    auto renderer = std::make_unique<GlRenderer>();
    if (!renderer->Initialize(error)) {
        Log::Error("Render: " + error + "; running without a window");
        return false;
    }
    Log::Info("Render: OpenGL " + window->glVersion() + " on " + window->glRenderer() + ", " +
              std::to_string(window->drawableWidth()) + "x" + std::to_string(window->drawableHeight()));
    window_ = std::move(window);
    renderer_ = std::move(renderer);
    return true;
}

void RenderSystem::CloseWindow() {
    renderer_.reset();  // GL objects go while the context is still current
    if (window_) window_->Close();
    window_.reset();
}

bool RenderSystem::hasWindow() const { return window_ && renderer_; }

int RenderSystem::drawCalls() const { return renderer_ ? renderer_->drawCalls() : 0; }

void RenderSystem::ProcessInput() {
    if (window_) window_->PollEvents();
}

void RenderSystem::RequestScreenshot(const std::string& path) {
    screenshotPath_ = path;
    // Cleared at once, so the flag never reports the success of an earlier request.
    lastScreenshotOk_ = false;
}

// Uses both pointers unchecked; callers test hasWindow() first.
void RenderSystem::DrawFrame() { renderer_->RenderFrame(window_->drawableWidth(), window_->drawableHeight()); }

void RenderSystem::AfterDraw() {
    // Ordinary frames skip the pixel readback.
    if (screenshotPath_.empty() && !captureNext_) return;
    int w = window_->drawableWidth(), h = window_->drawableHeight();
    std::vector<std::uint8_t> pixels = renderer_->ReadPixels(w, h);
    if (!screenshotPath_.empty()) {
        std::string error;
        lastScreenshotOk_ = ImageFile::SavePng(screenshotPath_, w, h, pixels, error);
        if (lastScreenshotOk_) {
            Log::Info("Screenshot written to " + screenshotPath_);
        } else {
            Log::Error("Screenshot: " + error);
        }
        screenshotPath_.clear();
    }
    // Runs after the screenshot is saved, because the shared pixel buffer is moved away here.
    if (captureNext_) {
        captureNext_ = false;
        capture_ = std::move(pixels);
        captureWidth_ = w;
        captureHeight_ = h;
    }
}

void RenderSystem::Render() {
    if (!hasWindow()) {
        if (!screenshotPath_.empty()) {
            Log::Error("Screenshot: no window to draw (" + screenshotPath_ + " not written)");
            // Dropped rather than kept, so screenshotPending() does not stay true forever when
            // headless.
            screenshotPath_.clear();
        }
        return;
    }
    DrawFrame();
    AfterDraw();  // before presenting: the back buffer is undefined after a swap
    window_->Swap();
}

// Skips AfterDraw, so pending screenshots and captures wait for the next Render.
bool RenderSystem::DrawWithoutPresent() {
    if (!hasWindow()) return false;
    DrawFrame();
    return true;
}

void RenderSystem::FinishGpu() {
    if (hasWindow()) glFinish();
}

Color RenderSystem::capturedPixel(int x, int y) const {
    // Before the first capture width and height are 0, so every position returns clear.
    if (x < 0 || y < 0 || x >= captureWidth_ || y >= captureHeight_) return Color::clear();
    // Four bytes per pixel: in a capture 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    std::size_t i = (static_cast<std::size_t>(y) * captureWidth_ + x) * 4;
    return Color::FromRGBA8(capture_[i], capture_[i + 1], capture_[i + 2], capture_[i + 3]);
}

}  // namespace engine
