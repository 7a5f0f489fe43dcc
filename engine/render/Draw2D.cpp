/*
 * Keeps a sorted list of overlay passes and, while they run, forwards their 2D triangles to the
 * sink given to RunOverlayPasses. The functions share one State: the passes, the clip stack and
 * the sink pointer, which is set only for the length of that run. Triangles sent at other times
 * are dropped.
 */
#include "engine/render/Draw2D.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace engine {

namespace {

struct OverlayPass {
    int order;
    int handle;
    std::function<void()> pass;
};

struct State {
    std::vector<OverlayPass> passes;
    // Each entry is already cut down by those beneath it, so the top alone is the clip in force
    // and a pop restores the enclosing one.
    std::vector<Rect> clips;
    const Draw2D::Sink* sink = nullptr;
    int nextHandle = 1;
};

State& state() {
    static State s;
    return s;
}

// Handle numbers restart at 1, so a handle from before a reset must not be used after it.
void ResetState() {
    State& s = state();
    s.passes.clear();
    s.clips.clear();
    s.nextHandle = 1;
}

void EnsureRegistered() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Statics::Register("engine.render.Draw2D", &ResetState);
}

// Rects that miss each other give zero size, never negative: x ranges 0..100 and 150..200 yield x0
// = x1 = 150.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

}  // namespace

void Draw2D::Triangles(const std::vector<Vertex2D>& vertices, const Texture* texture) {
    State& s = state();
    if (!s.sink || vertices.size() < 3) return;
    if (vertices.size() % 3 != 0) {
        Log::Warning("Draw2D::Triangles: " + std::to_string(vertices.size()) + " vertices is not a whole number of triangles");
    }
    (*s.sink)(vertices, texture, s.clips.empty() ? nullptr : &s.clips.back());
}

int Draw2D::AddOverlayPass(int order, std::function<void()> pass) {
    EnsureRegistered();
    State& s = state();
    int handle = s.nextHandle++;
    // Stable: equal orders keep the order in which they were added.
    auto at = std::upper_bound(s.passes.begin(), s.passes.end(), order,
                               [](int o, const OverlayPass& p) { return o < p.order; });
    s.passes.insert(at, OverlayPass{order, handle, std::move(pass)});
    return handle;
}

void Draw2D::RemoveOverlayPass(int handle) {
    auto& passes = state().passes;
    passes.erase(std::remove_if(passes.begin(), passes.end(), [handle](const OverlayPass& p) { return p.handle == handle; }),
                 passes.end());
}

void Draw2D::PushClipRect(const Rect& screenRect) {
    auto& clips = state().clips;
    clips.push_back(clips.empty() ? screenRect : Intersect(clips.back(), screenRect));
}

void Draw2D::PopClipRect() {
    auto& clips = state().clips;
    if (!clips.empty()) clips.pop_back();
}

bool Draw2D::drawing() { return state().sink != nullptr; }

int Draw2D::overlayPassCount() { return static_cast<int>(state().passes.size()); }

void Draw2D::RunOverlayPasses(const Sink& sink) {
    State& s = state();
    s.sink = &sink;
    s.clips.clear();
    // A pass may add or remove passes; run over a snapshot of the handles.
    std::vector<int> handles;
    for (const OverlayPass& p : s.passes) handles.push_back(p.handle);
    for (int handle : handles) {
        auto it = std::find_if(s.passes.begin(), s.passes.end(), [handle](const OverlayPass& p) { return p.handle == handle; });
        // Removed by an earlier pass of this run. A pass added meanwhile is not in the snapshot
        // and waits for the next run.
        if (it == s.passes.end()) continue;
        std::function<void()> pass = it->pass;  // copy: the list may change while it runs
        pass();
    }
    // A push left without its pop ends here.
    s.clips.clear();
    s.sink = nullptr;
}

}  // namespace engine
