// Frame cost of drawing a full 8x8 ring board (128 rings) offscreen at 1080x1920.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace {

// The world owns the render system, so render is only valid while world lives. Materials are held
// by pointer because the renderers keep their addresses, which must not change when the vector
// grows.
struct Board {
    std::unique_ptr<engine::World> world;
    engine::RenderSystem* render = nullptr;
    std::vector<std::unique_ptr<engine::Material>> materials;
};

// The material is passed on as a plain pointer, so the caller has to keep it alive while the
// renderer uses it.
void AddRenderer(const char* name, const char* mesh, engine::Vector3 position, engine::Vector3 scale,
                 const engine::Material* material) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetPosition(position);
    go->transform().SetLocalScale(scale);
    go->AddComponent<engine::MeshFilter>()->SetMesh(mesh);
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
}

// Ground, 64 cells each with a big and a small ring, the front orthographic camera.
std::unique_ptr<Board> MakeBoard() {
    // Has to run before the render system is installed, since SDL reads the variable when it
    // starts video. The final 0 keeps a driver the user has already set.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto b = std::make_unique<Board>();
    engine::World::Options options;
    options.headless = true;
    b->world = std::make_unique<engine::World>(options);
    engine::WindowOptions window;
    window.width = 1080;
    window.height = 1920;
    window.vsync = false;
    engine::InstallRender(*b->world, true, window);
    b->render = b->world->GetSystem<engine::RenderSystem>();
    // Without a window there is nothing to measure; both benchmarks turn the null result into a
    // skip with a message.
    if (!b->render->hasWindow()) return nullptr;
    const engine::Color colours[] = {{0.9f, 0.2f, 0.25f}, {0.2f, 0.45f, 0.95f}, {0.25f, 0.8f, 0.35f}};
    for (const engine::Color& c : colours) b->materials.push_back(std::make_unique<engine::Material>("ring", c));
    // Goes in after the three ring colours, so it has index 3, which the modulo 3 below never
    // picks.
    b->materials.push_back(std::make_unique<engine::Material>("ground", engine::Color(0.95f, 0.9f, 0.8f)));

    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({-0.5f, 6.5f, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(8);
    AddRenderer("Ground", "Cube", {-0.5f, 6.5f, 0.5f}, {8, 8, 1}, b->materials[3].get());
    int n = 0;
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col, ++n) {
            // Columns run from x -4 to 3 and rows from y 3 to 10, so the middle of the board is
            // (-0.5, 6.5), where the camera and the ground are centred.
            engine::Vector3 cell(-4.0f + col, 3.0f + row, -1.0f);
            // The small ring takes the next colour, so the two rings in a cell always differ: at n
            // = 5 the big one uses material 2 and the small one material 0. Eight cells per row is
            // not a multiple of 3, so the pattern also shifts from row to row.
            AddRenderer("Big Ring", "RingBig", cell, {1, 1, 1}, b->materials[n % 3].get());
            AddRenderer("Small Ring", "RingSmall", cell, {1, 1, 1}, b->materials[(n + 1) % 3].get());
        }
    }
    return b;
}

void BM_BoardRenderSubmit(benchmark::State& state) {
    auto board = MakeBoard();
    if (!board) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    board->render->DrawWithoutPresent();  // uploads meshes once
    // Waits for the upload to finish, or its cost would run into the first timed iteration.
    board->render->FinishGpu();
    for (auto _ : state) {
        board->render->DrawWithoutPresent();
        // Wait for the rasteriser too, so each iteration measures one whole frame's draw.
        board->render->FinishGpu();
    }
    // Read once after the loop; the scene does not change, so one reading describes every
    // iteration.
    state.counters["drawCalls"] = board->render->drawCalls();
}
BENCHMARK(BM_BoardRenderSubmit)->Unit(benchmark::kMillisecond);

void BM_BoardWorldFrame(benchmark::State& state) {
    auto board = MakeBoard();
    if (!board) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    // An untimed first frame, so one-time work such as the mesh upload is not counted.
    board->world->Frame();
    for (auto _ : state) board->world->Frame();  // whole loop: behaviours, draw, present
}
BENCHMARK(BM_BoardWorldFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
