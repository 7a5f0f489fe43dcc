#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/data/AssetRef.h"
#include "engine/render/Mesh.h"

namespace engine {

template <class T>
class Reflector;

// The mesh a MeshRenderer on the same object draws.
class MeshFilter : public Component {
public:
    // The mesh set by code, else the authored one ("RingBig", "Cube", ...).
    std::shared_ptr<Mesh> mesh() const;
    void SetMesh(std::shared_ptr<Mesh> mesh) { override_ = std::move(mesh); }
    void SetMesh(const std::string& name);

    static void Reflect(Reflector<MeshFilter>& r);

private:
    AssetRef<Mesh> mesh_;
    std::shared_ptr<Mesh> override_;
};

}  // namespace engine
