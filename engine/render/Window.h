#pragma once

#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
    int width = 540;  // window size in screen points; the drawable may be larger (high dpi)
    int height = 960;
    std::string title = "rings";
    bool vsync = true;
    bool resizable = true;
};

// The SDL window with its OpenGL 3.3 core context. Also the source of device input: its
// events feed the pointer, touch and key state, focus changes pause the application.
class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False with `error` set when no window or GL context can be had (nothing is left open).
    bool Open(const WindowOptions& options, std::string& error);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    // Handles every pending event.
    void PollEvents();
    void Swap();
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    const std::string& glVersion() const { return glVersion_; }
    const std::string& glRenderer() const { return glRenderer_; }

private:
    void UpdateSize();
    void HandleEvent(const void* event);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    int windowWidth_ = 0;
    int windowHeight_ = 0;
    std::string glVersion_;
    std::string glRenderer_;
};

}  // namespace engine
