#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// A character part: its own mesh and a material list (skins swap the materials).
class SkinnedMeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> sharedMesh() const { return override_ ? override_ : mesh_.shared(); }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { override_ = std::move(mesh); }

    static void Reflect(Reflector<SkinnedMeshRenderer>& r);

protected:
    const Mesh* drawMesh() const override;

private:
    AssetRef<Mesh> mesh_;
    std::shared_ptr<Mesh> override_;
    mutable std::shared_ptr<Mesh> drawn_;
};

}  // namespace engine
