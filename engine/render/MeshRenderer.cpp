/*
 * Tries the override, then the object's filter, then its own reference.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"

namespace engine {

std::shared_ptr<Mesh> MeshRenderer::mesh() const {
    if (override_) return override_;
    if (const MeshFilter* filter = GetComponent<MeshFilter>()) {
        if (auto m = filter->mesh()) return m;
    }
    return mesh_.shared();
}

const Mesh* MeshRenderer::drawMesh() const {
    // Holding the mesh here keeps the returned raw pointer valid until the next call.
    drawn_ = mesh();
    return drawn_.get();
}

}  // namespace engine
