/*
 * Resolves the mesh, with one set by code winning until a name replaces it.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

std::shared_ptr<Mesh> MeshFilter::mesh() const { return override_ ? override_ : mesh_.shared(); }

void MeshFilter::SetMesh(const std::string& name) {
    override_.reset();
    mesh_ = AssetRef<Mesh>(name);
}

}  // namespace engine
