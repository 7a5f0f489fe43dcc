#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Ray.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector3.h"

namespace engine {

template <class T>
class Reflector;

enum class CameraClearFlags { SolidColor, Depth, Nothing };

// Looks along its transform's +z (left-handed, y up). Screen points are pixels from the
// bottom-left of the screen with z = distance in front of the camera; viewport points are 0..1.
class Camera : public Behaviour {
public:
    // The enabled, active camera tagged "MainCamera" (the first one enabled), or null.
    static Camera* main();
    // Enabled, active cameras by ascending depth (then by when they were enabled).
    static std::vector<Camera*> allCameras();

    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool v) { orthographic_ = v; }
    float orthographicSize() const { return orthographicSize_; }  // half the view height, world units
    void SetOrthographicSize(float v) { orthographicSize_ = v; }
    float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void SetFieldOfView(float v) { fieldOfView_ = v; }
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float v) { near_ = v; }
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float v) { far_ = v; }
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const Color& c) { backgroundColor_ = c; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
    float depth() const { return depth_; }  // draw order: lower first
    void SetDepth(float d) { depth_ = d; }
    int cullingMask() const { return cullingMask_; }  // layer bits
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    Rect rect() const { return rect_; }  // normalised viewport rect
    void SetRect(const Rect& r) { rect_ = r; }

    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height of the camera's part of the screen.
    float aspect() const;

    Matrix4x4 worldToCameraMatrix() const;  // to GL eye space (looking down -z)
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // Starts on the near plane.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(Reflector<Camera>& r);

private:
    // Camera-space point (x right, y up, z forward) of a viewport point at a depth.
    Vector3 ViewportToCameraSpace(const Vector3& viewport) const;

    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    float depth_ = 0.0f;
    int cullingMask_ = -1;
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    std::uint64_t enableSerial_ = 0;
};

}  // namespace engine
