#pragma once

#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

struct Vertex2D {
    Vector2 position;  // screen pixels, origin bottom-left
    Vector2 uv;
    Color color;
};

// Screen-space triangles drawn over the 3D scene (ui canvases, overlays). Without a window,
// calls are accepted and dropped and overlay passes are not run.
class Draw2D {
public:
    // 3 vertices per triangle; nullptr texture = white. Straight (non-premultiplied) alpha.
    static void Triangles(const std::vector<Vertex2D>& vertices, const Texture* texture);
    // Adds a pass run every rendered frame after the 3D scene, by ascending order (then by
    // when it was added). Returns a handle for RemoveOverlayPass. Passes belong to the world.
    static int AddOverlayPass(int order, std::function<void()> pass);
    static void RemoveOverlayPass(int handle);
    // Clips following triangles to a screen rect (intersected with the enclosing clip).
    static void PushClipRect(const Rect& screenRect);
    static void PopClipRect();
    // True while a window frame is being drawn (overlay passes run only then).
    static bool drawing();
    static int overlayPassCount();

    // For the renderer: runs the passes in order with their triangles going to sink (clip is
    // null when no clip rect is pushed).
    using Sink = std::function<void(const std::vector<Vertex2D>& vertices, const Texture* texture, const Rect* clip)>;
    static void RunOverlayPasses(const Sink& sink);
};

}  // namespace engine
