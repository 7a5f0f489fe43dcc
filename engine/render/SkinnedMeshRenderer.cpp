/*
 * Supplies the current mesh for drawing and holds it in drawn_, so the returned pointer stays
 * valid until the next call even if the mesh is replaced.
 */
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

const Mesh* SkinnedMeshRenderer::drawMesh() const {
    drawn_ = sharedMesh();
    return drawn_.get();
}

}  // namespace engine
