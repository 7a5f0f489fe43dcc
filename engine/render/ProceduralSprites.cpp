/*
 * Builds sprite textures from signed distance functions, which return pixels from a shape's edge,
 * negative inside. Paint checks a name against the table, PaintShape picks a canvas size and
 * paints layers back to front, and ToTexture turns the result into bytes. Shapes are joined by
 * taking the minimum of their distances, and a band is made with fabs(distance to a circle) minus
 * half its width. Canvas turns each distance into pixel coverage, so shape functions have to
 * return real pixel units for the edges to stay one pixel wide.
 */
#include "engine/render/ProceduralSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {

namespace {

// Each name needs a branch in PaintShape, and a branch there is reached through Paint only if its
// name is listed here.
constexpr const char* kNames[] = {"RoundedRect", "Circle", "Ring", "CheckMark", "HandPointer", "Coin",
                                  "Exclamation", "Lock",   "Star", "White"};

// A float RGBA canvas with "over" compositing; coordinates are pixels from the centre, y up.
class Canvas {
public:
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h, Color::clear()) {}

    // Fills where the distance function is negative; the edge is blended over one pixel.
    void Fill(const std::function<float(Vector2)>& distance, Color color) {
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                // Samples at the pixel centre: on a 64 pixel canvas x runs from -31.5 to 31.5. Row
                // 0 is the bottom row because y points up.
                Vector2 p(x + 0.5f - w_ * 0.5f, y + 0.5f - h_ * 0.5f);
                // A distance of -0.5 or less gives full coverage, 0 gives half and 0.5 or more
                // gives none.
                float coverage = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
                if (coverage > 0.0f) Over(px_[static_cast<std::size_t>(y) * w_ + x], color, coverage);
            }
        }
    }
    // Clears where the distance function is negative (cut-outs such as a keyhole).
    void Cut(const std::function<float(Vector2)>& distance) {
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                Vector2 p(x + 0.5f - w_ * 0.5f, y + 0.5f - h_ * 0.5f);
                // The reverse of the coverage in Fill: 0 deep inside the cut, 0.5 on its edge, 1
                // outside. Only alpha is scaled, so the colour under a soft edge stays as painted.
                float keep = std::clamp(0.5f + distance(p), 0.0f, 1.0f);
                px_[static_cast<std::size_t>(y) * w_ + x].a *= keep;
            }
        }
    }
    std::shared_ptr<Texture> ToTexture(const std::string& name) const {
        std::vector<std::uint8_t> rgba;
        rgba.reserve(px_.size() * 4);
        for (const Color& c : px_) {
            auto b = c.ToRGBA8();
            rgba.insert(rgba.end(), b.begin(), b.end());
        }
        auto t = std::make_shared<Texture>(w_, h_, std::move(rgba));
        t->SetName(name);
        return t;
    }

private:
    // Colours are stored without alpha multiplied in, hence the division by outA. White at
    // coverage 0.5 over a clear pixel gives a = outA = 0.5 and colour 0.5 / 0.5 = 1, so the edge
    // stays white instead of turning grey.
    static void Over(Color& dst, Color src, float coverage) {
        float a = src.a * coverage;
        float outA = a + dst.a * (1.0f - a);
        // Both layers are fully transparent here, and dividing by outA would be a division by
        // zero.
        if (outA <= 0.0f) return;
        for (int i = 0; i < 3; ++i) dst[i] = (src[i] * a + dst[i] * dst.a * (1.0f - a)) / outA;
        dst.a = outA;
    }
    int w_;
    int h_;
    std::vector<Color> px_;
};

float Circle(Vector2 p, Vector2 c, float r) { return (p - c).magnitude() - r; }

// The half size includes the rounding, so r should not exceed either half. With half 32 and r 24,
// the point (32, 0) gives q = (24, -8) and 24 + 0 - 24 = 0, exactly on the edge.
float RoundBox(Vector2 p, Vector2 c, Vector2 half, float r) {
    Vector2 q(std::fabs(p.x - c.x) - half.x + r, std::fabs(p.y - c.y) - half.y + r);
    Vector2 outside(std::max(q.x, 0.0f), std::max(q.y, 0.0f));
    return outside.magnitude() + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// A line with round ends: h is the nearest position along a to b, clamped to the ends. The two
// points must differ, since their squared length is the divisor.
float Segment(Vector2 p, Vector2 a, Vector2 b, float halfWidth) {
    Vector2 pa = p - a;
    Vector2 ba = b - a;
    float h = std::clamp(Vector2::Dot(pa, ba) / Vector2::Dot(ba, ba), 0.0f, 1.0f);
    return (pa - ba * h).magnitude() - halfWidth;
}

// Signed distance to a simple polygon (negative inside).
float Polygon(Vector2 p, const std::vector<Vector2>& v) {
    // Distances stay squared until the single square root at the end. The list needs at least one
    // point.
    float d = Vector2::Dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vector2 e = v[j] - v[i];
        Vector2 w = p - v[i];
        Vector2 b = w - e * std::clamp(Vector2::Dot(w, e) / Vector2::Dot(e, e), 0.0f, 1.0f);
        d = std::min(d, Vector2::Dot(b, b));
        // Flips the sign for each edge crossed by a horizontal ray from p, so an odd number of
        // crossings means inside. One comparison includes its end and the other does not, which
        // keeps a corner shared by two edges from being counted twice.
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// Starts at the top (90 degrees) and steps 36 degrees counter-clockwise, with even points on the
// outer radius and odd ones on the inner.
std::vector<Vector2> StarPoints(float outer, float inner) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 10; ++i) {
        float angle = 3.14159265f * 0.5f + i * 3.14159265f / 5.0f;
        float r = (i % 2 == 0) ? outer : inner;
        pts.emplace_back(std::cos(angle) * r, std::sin(angle) * r);
    }
    return pts;
}

float HandShape(Vector2 p) {
    float finger = Segment(p, {-6, 6}, {-6, 50}, 12);
    float palm = RoundBox(p, {6, -24}, {32, 28}, 14);
    float thumb = Segment(p, {-26, -16}, {-40, 4}, 10);
    float knuckles = std::min(Segment(p, {16, -2}, {16, 2}, 11), Segment(p, {34, -6}, {34, -2}, 10));
    return std::min({finger, palm, thumb, knuckles});
}

float LockShackle(Vector2 p) {
    Vector2 c(0, 16);
    // Only the upper half of the ring counts; below its centre a huge distance removes it from the
    // minimum. Radius 26 and half width 8 match the side bars, so they meet without a step at y =
    // 16.
    float arc = p.y >= c.y ? std::fabs((p - c).magnitude() - 26.0f) - 8.0f : 1e9f;
    float sides = std::min(Segment(p, {-26, 16}, {-26, -4}, 8), Segment(p, {26, 16}, {26, -4}, 8));
    return std::min(arc, sides);
}

// The border is written only for RoundedRect; for other names the caller's value is left as it
// was.
Canvas PaintShape(const std::string& name, Vector4& border) {
    const Color white = Color::white();
    if (name == "RoundedRect") {
        Canvas c(64, 64);
        c.Fill([](Vector2 p) { return RoundBox(p, {0, 0}, {32, 32}, 24); }, white);
        // Equal to the corner radius, so 9-slice stretching affects only the 16 pixels between the
        // corners.
        border = Vector4(24, 24, 24, 24);
        return c;
    }
    if (name == "White") {
        Canvas c(4, 4);
        // A constant distance well below -0.5 covers every pixel fully, leaving no soft edge.
        c.Fill([](Vector2) { return -10.0f; }, white);
        return c;
    }
    Canvas c(128, 128);
    if (name == "Circle") {
        // Radius 62 on a half size of 64 leaves room for the blended edge, which ends at 62.5.
        c.Fill([](Vector2 p) { return Circle(p, {0, 0}, 62); }, white);
    } else if (name == "Ring") {
        c.Fill([](Vector2 p) { return std::fabs(p.magnitude() - 55.0f) - 7.0f; }, white);
    } else if (name == "CheckMark") {
        c.Fill([](Vector2 p) { return std::min(Segment(p, {-38, 2}, {-12, -26}, 9), Segment(p, {-12, -26}, {40, 30}, 9)); },
               white);
    } else if (name == "Exclamation") {
        c.Fill([](Vector2 p) { return std::min(Segment(p, {0, 44}, {0, -4}, 11), Circle(p, {0, -38}, 12)); }, white);
    } else if (name == "Star") {
        auto pts = StarPoints(62, 26);
        c.Fill([pts](Vector2 p) { return Polygon(p, pts); }, white);
    } else if (name == "Lock") {
        c.Fill(LockShackle, white);
        c.Fill([](Vector2 p) { return RoundBox(p, {0, -28}, {44, 34}, 10); }, white);
        // Comes last because a cut clears everything painted so far, including both earlier fills.
        c.Cut([](Vector2 p) { return std::min(Circle(p, {0, -20}, 9), RoundBox(p, {0, -34}, {4, 12}, 2)); });
    } else if (name == "HandPointer") {
        // Subtracting 4 grows the hand by 4 pixels. Painted first, it remains visible as a dark
        // outline around the white hand.
        c.Fill([](Vector2 p) { return HandShape(p) - 4.0f; }, Color(0.16f, 0.16f, 0.22f, 1.0f));
        c.Fill(HandShape, white);
    } else if (name == "Coin") {
        c.Fill([](Vector2 p) { return Circle(p, {0, 0}, 62); }, Color(0.78f, 0.50f, 0.08f, 1.0f));
        c.Fill([](Vector2 p) { return Circle(p, {0, 0}, 54); }, Color(1.0f, 0.78f, 0.18f, 1.0f));
        c.Fill([](Vector2 p) { return std::fabs(p.magnitude() - 42.0f) - 2.5f; }, Color(0.88f, 0.60f, 0.10f, 1.0f));
        auto pts = StarPoints(26, 11);
        c.Fill([pts](Vector2 p) { return Polygon(p, pts); }, Color(1.0f, 0.92f, 0.55f, 1.0f));
    } else {
        return Canvas(0, 0);
    }
    return c;
}

}  // namespace

ProceduralSprites::Image ProceduralSprites::Paint(const std::string& name) {
    Image image;
    // Compares text, not pointers, because name is a std::string. Stopping here leaves the texture
    // null for unknown names.
    bool known = std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
    if (!known) return image;
    image.texture = PaintShape(name, image.border).ToTexture(name);
    return image;
}

const char* const* ProceduralSprites::Names(int& count) {
    count = static_cast<int>(std::size(kNames));
    return kNames;
}

}  // namespace engine
