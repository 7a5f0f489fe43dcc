// Scene-data descriptions of the render components and assets, and how rendering joins a world.
#include <cmath>

#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/EnumNames.h"
#include "engine/data/Reflection.h"
#include "engine/data/Reflector.h"
#include "engine/input/Touch.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

// The strings are the keys used in scene data, so they are independent of the member names:
// changing a key affects stored scenes, while renaming a member does not.
void Material::Reflect(Reflector<Material>& r) {
    r.Field("name", &Material::name_);
    r.Field("color", &Material::color_);
    r.Field("texture", &Material::texture_);
    r.Field("textureOffset", &Material::textureOffset_);
    r.Field("textureScale", &Material::textureScale_);
    r.Field("shader", &Material::shader_);
    r.Field("transparent", &Material::transparent_);
    r.Field("renderQueue", &Material::renderQueue_);
}

// The viewport goes through a getter and setter because it is stored as one Vector4, with z as
// width and w as height: (0, 0.5, 1, 0.5) becomes a Rect at y 0.5 with full width and half height.
void Camera::Reflect(Reflector<Camera>& r) {
    r.Field("orthographic", &Camera::orthographic_);
    r.Field("orthographicSize", &Camera::orthographicSize_);
    r.Field("fieldOfView", &Camera::fieldOfView_);
    r.Field("nearClipPlane", &Camera::near_);
    r.Field("farClipPlane", &Camera::far_);
    r.Field("backgroundColor", &Camera::backgroundColor_);
    r.Field("clearFlags", &Camera::clearFlags_);
    r.Field("depth", &Camera::depth_);
    r.Field("cullingMask", &Camera::cullingMask_);
    // x, y, width, height of the normalised viewport.
    r.Property(
        "rect", [](const Camera& c) { return Vector4(c.rect_.x, c.rect_.y, c.rect_.width, c.rect_.height); },
        [](Camera& c, Vector4 v) { c.rect_ = Rect(v.x, v.y, v.z, v.w); });
}

// Describes only the authored material references. The slots hold run-time state, such as own
// copies, and are not listed.
void Renderer::Reflect(Reflector<Renderer>& r) {
    r.Field("materials", &Renderer::materials_);
    r.Field("sortingOrder", &Renderer::sortingOrder_);
}

void MeshFilter::Reflect(Reflector<MeshFilter>& r) { r.Field("mesh", &MeshFilter::mesh_); }

// The base call adds the materials and sorting order to this type. A mesh given through SetMesh
// lives in override_, which is not described here.
void MeshRenderer::Reflect(Reflector<MeshRenderer>& r) {
    r.template Base<Renderer>();
    r.Field("mesh", &MeshRenderer::mesh_);
}

void SkinnedMeshRenderer::Reflect(Reflector<SkinnedMeshRenderer>& r) {
    r.template Base<Renderer>();
    r.Field("mesh", &SkinnedMeshRenderer::mesh_);
}

void SpriteRenderer::Reflect(Reflector<SpriteRenderer>& r) {
    r.template Base<Renderer>();
    r.Field("sprite", &SpriteRenderer::sprite_);
    r.Field("color", &SpriteRenderer::color_);
    r.Field("flipX", &SpriteRenderer::flipX_);
    r.Field("flipY", &SpriteRenderer::flipY_);
}

namespace {

// The path is simply a built-in mesh name; no file is read. Failure is reported by a null result
// with the error text filled in.
std::shared_ptr<Mesh> LoadMesh(const std::string& path, std::string& error) {
    if (!Mesh::IsBuiltinName(path)) {
        error = "unknown mesh \"" + path +
                "\" (meshes are built in: Quad, Plane, Cube, Sphere, Capsule, RingBig, RingSmall)";
        return nullptr;
    }
    return Mesh::Builtin(path);
}

// A built-in sprite by name ("Coin" or "sprites/Coin"), else a PNG file.
std::shared_ptr<Sprite> LoadSprite(const std::string& path, std::string& error) {
    // rfind with position 0 tests for a prefix, and 8 is the length of "sprites/". "sprites/Coin"
    // becomes "Coin", and a built-in name wins over a PNG file of the same path.
    std::string name = path.rfind("sprites/", 0) == 0 ? path.substr(8) : path;
    if (Sprite::IsBuiltinName(name)) return Sprite::Builtin(name);
    // Uses the full path, prefix included, since only the built-in lookup strips it.
    std::shared_ptr<Texture> texture = ImageFile::LoadPng(path, error);
    return texture ? Sprite::Create(texture, path) : nullptr;
}

// Returns false and leaves the ray untouched when there is no main camera.
bool MainCameraRay(Vector2 screen, Ray& ray) {
    Camera* camera = Camera::main();
    if (!camera) return false;
    ray = camera->ScreenPointToRay(Vector3(screen.x, screen.y, 0.0f));
    return true;
}

// A null camera means the main one. Without any camera the input passes straight through, so (200,
// 300) at depth 5 gives (200, 300, 5).
Vector3 ScreenToWorld(Vector2 screen, float depth, const Camera* camera) {
    if (!camera) camera = Camera::main();
    if (!camera) return Vector3(screen.x, screen.y, depth);
    return camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, depth));
}

// The same fallback in the other direction: without a camera, x and y are returned unchanged. The
// camera's z value is dropped.
Vector2 WorldToScreen(Vector3 world, const Camera* camera) {
    if (!camera) camera = Camera::main();
    if (!camera) return Vector2(world.x, world.y);
    Vector3 s = camera->WorldToScreenPoint(world);
    return Vector2(s.x, s.y);
}

}  // namespace

// Ties the names in scene data to enum values and types. Mesh and Sprite get loader functions that
// take a path, whereas Material is registered as an asset with the fields listed in its Reflect.
void RegisterRenderTypes() {
    RegisterEnum<CameraClearFlags>(
        {{"SolidColor", CameraClearFlags::SolidColor}, {"Depth", CameraClearFlags::Depth}, {"Nothing", CameraClearFlags::Nothing}},
        "CameraClearFlags");
    RegisterEnum<ShaderKind>({{"Unlit", ShaderKind::Unlit}, {"Lit", ShaderKind::Lit}}, "ShaderKind");
    Reflection::RegisterAsset<Material>("Material");
    Reflection::RegisterComponent<Camera>("Camera");
    Reflection::RegisterComponent<MeshFilter>("MeshFilter");
    Reflection::RegisterComponent<MeshRenderer>("MeshRenderer");
    Reflection::RegisterComponent<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    Reflection::RegisterComponent<SpriteRenderer>("SpriteRenderer");
    Assets::RegisterLoader<Mesh>(&LoadMesh);
    Assets::RegisterLoader<Sprite>(&LoadSprite);
}

// Only the window depends on the headless option; the types, hooks and system are installed either
// way.
void InstallRender(World& world) { InstallRender(world, !world.options().headless); }

void InstallRender(World& world, bool openWindow, const WindowOptions& options) {
    RegisterRenderTypes();
    // These hooks are plain functions that look up the main camera on each call, so they follow a
    // change of main camera and need no window.
    Physics::SetScreenPointToRay(&MainCameraRay);
    Touch::SetScreenToWorld(&ScreenToWorld);
    Touch::SetWorldToScreen(&WorldToScreen);
    RenderSystem& system = world.AddSystem<RenderSystem>();
    // The result can be ignored: a failed open is logged and leaves the system headless.
    if (openWindow) system.OpenWindow(options);
}

}  // namespace engine
