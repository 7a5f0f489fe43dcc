#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws the mesh of the object's MeshFilter (or its own mesh field when there is none) with its materials.
class MeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> mesh() const;
    void SetMesh(std::shared_ptr<Mesh> mesh) { override_ = std::move(mesh); }

    static void Reflect(Reflector<MeshRenderer>& r);

protected:
    const Mesh* drawMesh() const override;

private:
    AssetRef<Mesh> mesh_;
    std::shared_ptr<Mesh> override_;
    mutable std::shared_ptr<Mesh> drawn_;  // keeps the mesh alive while it is queued
};

}  // namespace engine
