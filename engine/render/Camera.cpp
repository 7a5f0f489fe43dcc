/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen.
 * OnEnable and OnDisable maintain the shared registry that main and allCameras read. World points
 * go to camera space, then to viewport coordinates that run from 0 to 1 across the view, and on to
 * pixels inside pixelRect; the inverse methods walk the same steps back. In these points z carries
 * the distance ahead of the camera, which the way back needs.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Screen.h"
#include "engine/core/Statics.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

struct Registry {
    std::vector<Camera*> cameras;  // in the order they were enabled
    std::uint64_t serial = 0;
};

Registry& registry() {
    static Registry r;
    return r;
}

void ResetRegistry() { registry() = Registry{}; }

}  // namespace

void Camera::OnEnable() {
    static bool registered = false;
    if (!registered) {
        registered = true;
        Statics::Register("engine.render.Camera", &ResetRegistry);
    }
    Registry& r = registry();
    // A camera is listed once, but its serial grows at each enable. Disabling removes it, so
    // enabling it again puts it last.
    if (std::find(r.cameras.begin(), r.cameras.end(), this) == r.cameras.end()) r.cameras.push_back(this);
    enableSerial_ = ++r.serial;
}

void Camera::OnDisable() {
    auto& cams = registry().cameras;
    cams.erase(std::remove(cams.begin(), cams.end(), this), cams.end());
}

Camera* Camera::main() {
    for (Camera* c : registry().cameras) {
        if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : registry().cameras) {
        if (c->isActiveAndEnabled()) out.push_back(c);
    }
    // Stable, so cameras of equal depth keep the order in which they were enabled.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth_ < b->depth_; });
    return out;
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    float x0 = std::clamp(rect_.xMin(), 0.0f, 1.0f), y0 = std::clamp(rect_.yMin(), 0.0f, 1.0f);
    float x1 = std::clamp(rect_.xMax(), 0.0f, 1.0f), y1 = std::clamp(rect_.yMax(), 0.0f, 1.0f);
    // Clamping keeps the area on the screen: on one 800 wide, a rect from 0.5 to 1.5 covers 400 to
    // 800. The max stops an inverted rect from getting a negative width or height.
    return Rect::MinMaxRect(x0 * w, y0 * h, std::max(x1, x0) * w, std::max(y1, y0) * h);
}

int Camera::pixelWidth() const { return std::max(1, static_cast<int>(std::lround(pixelRect().width))); }
int Camera::pixelHeight() const { return std::max(1, static_cast<int>(std::lround(pixelRect().height))); }

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Eye space of GL looks down -z; ours looks along +z, so flip z after undoing the placement.
    Matrix4x4 placement = Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one());
    // The placement leaves out the transform's scale, so scaling the camera object does not change
    // the view. A point 5 ahead has z 5 after the inverse and -5 after the flip.
    return Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f)) * placement.inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    float a = aspect();
    if (orthographic_) {
        // The size is half the visible height: 5 with aspect 2 shows 20 by 10 units.
        float h = orthographicSize_;
        return Matrix4x4::Ortho(-h * a, h * a, -h, h, near_, far_);
    }
    return Matrix4x4::Perspective(fieldOfView_, a, near_, far_);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Transform& t = transform();
    Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());  // x right, y up, z forward
    // Half the visible height, in perspective at distance 1. With a 90 degree field of view and
    // aspect 1, local (2, 0, 4) becomes x 2 / 4 = 0.5 and lands at 0.5 + 0.25 = 0.75.
    float halfH = orthographic_ ? orthographicSize_ : std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
    float halfW = halfH * aspect();
    float x = local.x, y = local.y;
    if (!orthographic_) {
        // Behind the camera the projection mirrors, like any perspective divide.
        float z = std::fabs(local.z) > 1e-6f ? local.z : 1e-6f;
        x /= z;
        y /= z;
    }
    return Vector3(0.5f + 0.5f * x / halfW, 0.5f + 0.5f * y / halfH, local.z);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    Rect r = pixelRect();
    return Vector3(r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    Rect r = pixelRect();
    float w = r.width > 0.0f ? r.width : 1.0f, h = r.height > 0.0f ? r.height : 1.0f;
    return Vector3((screen.x - r.x) / w, (screen.y - r.y) / h, screen.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

// Undoes the projection of WorldToViewportPoint: with the same 90 degree view, viewport x 0.75 at
// z 4 gives (1.5 - 1) * 4 = 2.
Vector3 Camera::ViewportToCameraSpace(const Vector3& viewport) const {
    float halfH = orthographic_ ? orthographicSize_ : std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
    float halfW = halfH * aspect();
    float x = (viewport.x * 2.0f - 1.0f) * halfW, y = (viewport.y * 2.0f - 1.0f) * halfH;
    if (!orthographic_) {
        x *= viewport.z;
        y *= viewport.z;
    }
    return Vector3(x, y, viewport.z);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    Transform& t = transform();
    return t.position() + t.rotation() * ViewportToCameraSpace(viewport);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    Transform& t = transform();
    Vector3 nearPoint = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, near_));
    // Orthographic rays are all parallel to the view direction; perspective rays spread from the
    // eye through the point on the near plane.
    if (orthographic_) return Ray(nearPoint, t.forward());
    return Ray(nearPoint, nearPoint - t.position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace engine
