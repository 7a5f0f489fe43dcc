/*
 * Renders small scenes with OpenGL into an offscreen window and checks the resulting pixels,
 * screenshots and window events; a last test covers a world without a window. The fixture opens
 * the window and sets up an orthographic camera with a blue background, or skips the test when no
 * context can be created. The pixel tests add quads or sprites, call Draw, which requests a
 * capture before it steps the world, and then read the frame back by world position or by pixel.
 * The fixture owns the quads' materials, to which the renderers hold plain pointers.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestWorld.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

using engine::Color;
using engine::Vector3;

constexpr int kWidth = 180;   // 32 pixels per world unit with an orthographic size of 5
// The orthographic size is half the view height, so 10 units span the 320 rows. The 180 columns
// show 5.625 units, x from about -2.8 to 2.8; test objects have to stay within that.
constexpr int kHeight = 320;

// Draws a small scene into an offscreen window and reads pixels back.
class OffscreenRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        render = world.GetSystem<engine::RenderSystem>();
        ASSERT_NE(render, nullptr);
        engine::WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.vsync = false;
        if (!OpenWithoutDriverLeaks(options)) {
            std::string why = engine::Log::Lines().empty() ? "unknown" : engine::Log::Lines().back().text;
            // Skipping returns from SetUp, so no camera is created and the test body does not run,
            // but TearDown still does.
            GTEST_SKIP() << "no OpenGL context can be created here: " << why;
        }
        if (!world.GetSystem<engine::InputSystem>()) engine::InstallInput(world);
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        // The camera looks towards +z from here, so of two objects the one with the smaller z is
        // nearer.
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5);
        camera->SetBackgroundColor(Color(0, 0, 1, 1));
    }
    // The GL driver keeps what it allocates for contexts and the shader variants it compiles
    // while drawing for the process's life; that is not ours to report, so leak checking is
    // off while a window is open here (the headless tests check our own allocations).
    bool OpenWithoutDriverLeaks(const engine::WindowOptions& options) {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
        // Set before the window is opened, so that TearDown pairs the disable with an enable even
        // if opening fails.
        leakCheckOff = true;
#endif
        return render->OpenWindow(options);
    }
    void TearDown() override {
        // The window is closed while leak checking is still off.
        if (render) render->CloseWindow();
#if defined(__SANITIZE_ADDRESS__)
        if (leakCheckOff) __lsan_enable();
#endif
    }
    bool leakCheckOff = false;

    engine::MeshRenderer* Quad(Vector3 position, float size, Color color, engine::ShaderKind shader = engine::ShaderKind::Unlit,
                               const char* mesh = "Quad") {
        engine::GameObject* go = engine::GameObject::Create("quad");
        go->transform().SetPosition(position);
        // z is scaled too, so that a Cube mesh stays a cube.
        go->transform().SetLocalScale({size, size, size});
        go->AddComponent<engine::MeshFilter>()->SetMesh(mesh);
        auto* r = go->AddComponent<engine::MeshRenderer>();
        // The list holds the materials by unique_ptr, so when it grows only the pointers move and
        // the addresses given to earlier renderers stay valid.
        materials.push_back(std::make_unique<engine::Material>("m", color, shader));
        r->SetSharedMaterial(materials.back().get());
        return r;
    }
    // World point of the front view to the pixel it lands on.
    static std::pair<int, int> Pixel(float x, float y) {
        // The world origin falls on the middle pixel (90, 160) and rows grow upwards. For example
        // (1.5, -1.5) gives 90 + 48 = 138 and 160 - 48 = 112.
        return {static_cast<int>(kWidth / 2 + x * 32), static_cast<int>(kHeight / 2 + y * 32)};
    }
    Color At(float x, float y) const {
        auto [px, py] = Pixel(x, y);
        return render->capturedPixel(px, py);
    }
    void Draw() {
        render->RequestCapture();
        world.Step();
        // A failed ASSERT returns from Draw only; the calling test carries on with its own checks.
        ASSERT_TRUE(render->hasCapture());
    }

    engine::testing::World world;
    engine::RenderSystem* render = nullptr;
    engine::Camera* camera = nullptr;
    std::vector<std::unique_ptr<engine::Material>> materials;
};

// Alpha is not compared. The default tolerance is about 5 steps of a 0 to 255 channel.
void ExpectColor(Color actual, Color expected, const std::string& where, float tolerance = 0.02f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << where;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << where;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << where;
}

TEST_F(OffscreenRenderTest, ScreenIsTheDrawableSize) {
    EXPECT_EQ(engine::Screen::width(), render->window()->drawableWidth());
    EXPECT_EQ(engine::Screen::height(), render->window()->drawableHeight());
    EXPECT_EQ(engine::Screen::width(), kWidth);
}

TEST_F(OffscreenRenderTest, DrawsTheFrontViewWithDepthBlendingAndCulling) {
    Quad({0, 0, 0}, 2, Color::red());
    // Red covers -1 to 1 on both axes and green 0 to 2, so they overlap at (0.5, 0.5), where only
    // depth testing keeps red in front. At (1.5, 1.5) green stands alone.
    Quad({1, 1, 1}, 2, Color::green());  // behind the red one, drawn after it
    Quad({-1.5f, -1.5f, -1}, 1, Color(1, 1, 1, 0.5f));
    // The red quad has to be blended first: over blue it gives (0.5, 0, 0.5), and yellow over that
    // gives (0.75, 0.5, 0.25). Blending in the order of submission would end at (0.75, 0.25,
    // 0.25), so the green channel tells the two orders apart.
    Quad({0, -3.5f, -2}, 1, Color(1, 1, 0, 0.5f));  // nearer, submitted first
    Quad({0, -3.5f, -1}, 1, Color(1, 0, 0, 0.5f));
    // Turned by 180 degrees the quad shows the camera its back, so the background must remain
    // visible there.
    Quad({-1.5f, 2.5f, 0}, 1, Color::red())->transform().SetEulerAngles({0, 180, 0});  // seen from behind
    Quad({1.5f, -1.5f, 0}, 1, Color::white(), engine::ShaderKind::Lit, "Cube");
    Draw();

    const struct {
        const char* what;
        float x, y;
        Color expected;
    } cases[] = {
        {"background", -2.5f, 4.5f, Color(0, 0, 1)},
        {"opaque quad", 0, 0, Color(1, 0, 0)},
        {"nearer quad hides the farther one", 0.5f, 0.5f, Color(1, 0, 0)},
        {"farther quad where uncovered", 1.5f, 1.5f, Color(0, 1, 0)},
        {"half transparent white over blue", -1.5f, -1.5f, Color(0.5f, 0.5f, 1)},
        {"transparent back to front", 0, -3.5f, Color(0.75f, 0.5f, 0.25f)},
        {"back faces are culled", -1.5f, 2.5f, Color(0, 0, 1)},
    };
    for (const auto& c : cases) ExpectColor(At(c.x, c.y), c.expected, c.what, 0.03f);

    Color lit = At(1.5f, -1.5f);
    EXPECT_GT(lit.r, 0.6f);
    EXPECT_LT(lit.r, 0.97f) << "a lit face is shaded";
    // Equal red and blue show that shading dimmed the white face without tinting it and that the
    // blue background does not show through.
    EXPECT_NEAR(lit.r, lit.b, 0.01f);
}

TEST_F(OffscreenRenderTest, DrawsSpritesAndTheOverlay) {
    auto* sprite = engine::GameObject::Create("coin")->AddComponent<engine::SpriteRenderer>();
    sprite->transform().SetPosition({0, 3, 0});
    // Built-in sprites are shared, so the test changes pixelsPerUnit on a copy and leaves the
    // shared one alone.
    auto circle = std::make_shared<engine::Sprite>(*engine::Sprite::Builtin("Circle"));
    circle->pixelsPerUnit = 128;  // one world unit across
    sprite->SetSprite(circle);
    sprite->SetColor(Color::green());
    Quad({0, -3, 0}, 2, Color::red());

    // This is pixel (66, 40). The 8 pixel square drawn around it lies within the red quad, which
    // covers x from -1 to 1 and y from -4 to -2, so magenta there proves that the overlay comes
    // after the scene.
    auto [ox, oy] = Pixel(-0.75f, -3.75f);
    int passesBefore = engine::Draw2D::overlayPassCount();
    // The pass runs later, during the step inside Draw, so it takes its position by value. Overlay
    // coordinates are pixels counted from the bottom left, the same as for capturedPixel.
    engine::Draw2D::AddOverlayPass(0, [ox = static_cast<float>(ox), oy = static_cast<float>(oy)] {
        Color m = Color::magenta();
        std::vector<engine::Vertex2D> v = {
            {{ox - 4, oy - 4}, {0, 0}, m}, {{ox + 4, oy - 4}, {1, 0}, m}, {{ox + 4, oy + 4}, {1, 1}, m},
            {{ox - 4, oy - 4}, {0, 0}, m}, {{ox + 4, oy + 4}, {1, 1}, m}, {{ox - 4, oy + 4}, {0, 1}, m},
        };
        engine::Draw2D::Triangles(v, nullptr);
        engine::Draw2D::PushClipRect(engine::Rect(0, 0, 20, 20));
        Color y = Color::yellow();
        // The triangle's long edge is x + y = 60, so both (10, 10) and (25, 25) lie inside it.
        // Only the 20 by 20 clip rectangle keeps the second point blue.
        std::vector<engine::Vertex2D> big = {{{0, 0}, {0, 0}, y}, {{60, 0}, {0, 0}, y}, {{0, 60}, {0, 0}, y}};
        engine::Draw2D::Triangles(big, nullptr);
        engine::Draw2D::PopClipRect();
    });
    int later = engine::Draw2D::AddOverlayPass(-1, [] {});
    // Removed before any frame is drawn, so only the first pass may remain in the count.
    engine::Draw2D::RemoveOverlayPass(later);
    EXPECT_EQ(engine::Draw2D::overlayPassCount(), passesBefore + 1);
    Draw();

    ExpectColor(At(0, 3), Color::green(), "sprite centre");
    // This point is 0.45 from the centre on both axes, inside the sprite's unit square but about
    // 0.64 away from the centre, beyond the circle's radius of 0.5.
    ExpectColor(At(0.45f, 3.45f), Color(0, 0, 1), "outside the circle the sprite is clear");
    ExpectColor(render->capturedPixel(ox, oy), Color::magenta(), "overlay over the scene");
    ExpectColor(At(0.5f, -3), Color::red(), "scene beside the overlay");
    ExpectColor(render->capturedPixel(10, 10), Color::yellow(), "inside the clip rect");
    ExpectColor(render->capturedPixel(25, 25), Color(0, 0, 1), "outside the clip rect");
}

TEST_F(OffscreenRenderTest, WritesScreenshots) {
    Quad({0, 0, 0}, 2, Color::red());
    std::string path = (std::filesystem::temp_directory_path() / ("render_shot_" + std::to_string(::getpid()) + ".png")).string();
    render->RequestScreenshot(path);
    world.Step();
    ASSERT_TRUE(render->lastScreenshotSucceeded());
    int w = 0, h = 0, n = 0;
    // The 4 makes the loader return RGBA whatever the file holds, so the offsets below can count
    // four bytes per pixel; n receives the file's own channel count.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    // The file is top row first: the centre is red, the top-left corner background blue.
    const unsigned char* centre = data + ((h / 2) * w + w / 2) * 4;
    EXPECT_GT(centre[0], 250);
    EXPECT_LT(centre[2], 5);
    EXPECT_GT(data[2], 250);
    stbi_image_free(data);
    std::filesystem::remove(path);

    // A folder that does not exist makes the write fail. The flag must drop back to false after
    // the earlier success, and the error must name the path.
    render->RequestScreenshot("/nonexistent-dir/shot.png");
    world.Step();
    EXPECT_FALSE(render->lastScreenshotSucceeded());
    EXPECT_TRUE(world.Logged(engine::LogLevel::Error, "/nonexistent-dir/shot.png"));
}

TEST_F(OffscreenRenderTest, WindowEventsPauseAndFeedThePointer) {
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    world.Step();
    EXPECT_TRUE(engine::Application::isPaused());
    // The same event is sent again with only its kind changed; each is handled within the step
    // that follows it.
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&focus);
    world.Step();
    EXPECT_FALSE(engine::Application::isPaused());

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 30;
    press.button.y = 20;  // window rows grow downwards
    SDL_PushEvent(&press);
    world.Step(2);
    EXPECT_TRUE(engine::Input::GetMouseButton(0));
    EXPECT_NEAR(engine::Input::mousePosition().x, 30, 0.5f);
    // The pointer's y is counted from the bottom, so window row 20 becomes 320 - 20 = 300.
    EXPECT_NEAR(engine::Input::mousePosition().y, kHeight - 20, 0.5f);
}

// Uses a plain world instead of the fixture, so no window is opened and the test needs no OpenGL
// context.
TEST(HeadlessRender, DrawsNothingAndRefusesScreenshots) {
    engine::testing::World world;
    auto* render = world.GetSystem<engine::RenderSystem>();
    ASSERT_NE(render, nullptr);
    EXPECT_FALSE(render->hasWindow());
    EXPECT_FALSE(engine::Draw2D::drawing());
    bool ran = false;
    engine::Draw2D::AddOverlayPass(0, [&ran] { ran = true; });
    // With no window there is no frame to save, so the request must end in a logged error and a
    // false result rather than stay silent.
    render->RequestScreenshot("/tmp/never.png");
    world.Step();
    EXPECT_FALSE(ran) << "overlay passes run only for drawn frames";
    EXPECT_FALSE(render->lastScreenshotSucceeded());
    EXPECT_TRUE(world.Logged(engine::LogLevel::Error, "no window"));
}

}  // namespace

