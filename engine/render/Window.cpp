/*
 * Opens an SDL window with an OpenGL context and turns SDL events into application and input
 * calls. Once Open has succeeded, PollEvents drains the queue through HandleEvent and Swap
 * presents the back buffer. The window size in points and the drawable size in pixels are shared
 * state: UpdateSize refreshes both on opening and on resizing, and HandleEvent uses their ratio to
 * convert mouse positions.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/WindowInput.h"

namespace engine {

Window::~Window() { Close(); }

bool Window::Open(const WindowOptions& options, std::string& error) {
    // Reopening drops any earlier window first, so both handles start out null.
    Close();
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("cannot start video: ") + SDL_GetError();
            return false;
        }
    }
    // Touches arrive as touch events only; the first finger drives the pointer in engine/input.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // These attributes must be set before the window and context are created, or they have no
    // effect on them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!window_) {
        // The error text is read before Close, whose own SDL calls could replace it.
        error = std::string("cannot open a window: ") + SDL_GetError();
        Close();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    if (options.vsync && SDL_GL_SetSwapInterval(1) != 0) Log::Info("Window: vsync not available");
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString can return null, which must not be assigned to a std::string.
    glVersion_ = version ? version : "";
    glRenderer_ = renderer ? renderer : "";
    UpdateSize();
    return true;
}

void Window::Close() {
    // The context goes before the window it was made for. Nulling both handles makes a second
    // Close do nothing.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    // Video stays initialised for the process: the GL driver is loaded once and kept (drivers
    // do not expect to be unloaded and reloaded for every window).
}

void Window::UpdateSize() {
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    // Screen works in pixels: a 540x960 point window at a ratio of 2 reports 1080x1920.
    Screen::SetResolution(drawableWidth_, drawableHeight_);
    float ddpi = 0.0f;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) {
        // The reported DPI is per point, so 110 at 2 pixels per point becomes 220. If the query
        // fails, SetDpi is not called.
        float pixelsPerPoint = windowWidth_ > 0 ? static_cast<float>(drawableWidth_) / windowWidth_ : 1.0f;
        Screen::SetDpi(ddpi * pixelsPerPoint);
    }
}

void Window::Swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

void Window::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(&event);
}

void Window::HandleEvent(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    // Window points to drawable pixels, origin bottom-left.
    auto toScreen = [this](float x, float y) {
        float sx = windowWidth_ > 0 ? static_cast<float>(drawableWidth_) / windowWidth_ : 1.0f;
        float sy = windowHeight_ > 0 ? static_cast<float>(drawableHeight_) / windowHeight_ : 1.0f;
        // SDL's y grows downwards, so it is flipped before scaling: in a window 960 points high at
        // a ratio of 2, y = 100 becomes (960 - 100) * 2 = 1720.
        return Vector2(x * sx, (windowHeight_ - y) * sy);
    };
    switch (e.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                Application::SetPaused(true);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
                Application::SetPaused(false);
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                // One resize can bring both events; UpdateSize only rereads the current sizes, so
                // running it twice does no harm.
                UpdateSize();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        {
            // Mouse events that SDL derives from touches are dropped, because the finger cases
            // below already report those touches.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // Buttons are renumbered to 0 left, 1 right, 2 middle, which differs from SDL's order;
            // other buttons become -1 and are ignored.
            int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            if (button < 0) break;
            WindowInput::Pointer(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                                 e.type == SDL_MOUSEBUTTONDOWN, button);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            WindowInput::PointerMove(toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEWHEEL:
            WindowInput::Scroll(Vector2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, so they scale straight to
            // pixels: y = 0.25 in a drawable 1920 high becomes 0.75 * 1920 = 1440.
            Vector2 p(e.tfinger.x * drawableWidth_, (1.0f - e.tfinger.y) * drawableHeight_);
            auto phase = e.type == SDL_FINGERDOWN ? WindowInput::Phase::Down
                         : e.type == SDL_FINGERUP ? WindowInput::Phase::Up
                                                  : WindowInput::Phase::Move;
            WindowInput::Finger(static_cast<long long>(e.tfinger.fingerId), p, phase);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is skipped, so holding a key down counts as a single press.
            if (e.key.repeat) break;
            WindowInput::Key(static_cast<int>(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        default:
            break;
    }
}

}  // namespace engine
