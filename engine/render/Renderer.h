#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/data/AssetRef.h"
#include "engine/render/DrawItem.h"
#include "engine/render/Mesh.h"
#include "engine/render/Material.h"
#include "engine/tween/AlphaTarget.h"
#include "engine/tween/ColorTarget.h"

namespace engine {

// Base of the things that draw: a list of material slots (shared assets, or the renderer's
// own copies once material()/materials() was asked for). Colour and alpha tweens drive the
// first slot's own copy.
class Renderer : public Behaviour, public AlphaTarget, public ColorTarget {
public:
    const Material* sharedMaterial() const { return sharedMaterialAt(0); }
    // Assigning a material (shared or not) drops the slot's own copy.
    void SetSharedMaterial(const Material* material) { SetSlot(0, material); }
    void SetMaterial(const Material* material) { SetSlot(0, material); }
    // The renderer's own copy of the first material, made on the first call (null without one).
    Material* material() { return instanceAt(0); }

    std::vector<const Material*> sharedMaterials() const;
    void SetSharedMaterials(const std::vector<const Material*>& list);
    void SetMaterials(const std::vector<const Material*>& list) { SetSharedMaterials(list); }
    // Own copies of every slot, made on first use.
    std::vector<Material*> materials();
    int materialCount() const { return static_cast<int>(slots_.size()); }
    const Material* sharedMaterialAt(int index) const;
    Material* instanceAt(int index);

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    Color color() const override;
    void SetColor(const Color& color) override;
    float alpha() const override { return color().a; }
    void SetAlpha(float alpha) override;

    // What to draw this frame (nothing when there is no mesh or material).
    virtual void CollectDraws(std::vector<DrawItem>& out) const;
    // Enabled renderers on active objects, in the order they were enabled.
    static const std::vector<Renderer*>& enabledRenderers();

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(Reflector<Renderer>& r);
    // The exact placement matrix through the parent chain (handles rotated, scaled parents).
    static Matrix4x4 LocalToWorld(const Transform& t);

protected:
    virtual const Mesh* drawMesh() const { return nullptr; }
    void AddMaterialDraws(const Mesh& mesh, const Matrix4x4& model, std::vector<DrawItem>& out) const;

private:
    struct Slot {
        const Material* code = nullptr;  // set by code and not a loaded asset
        std::shared_ptr<Material> own;
    };
    void SetSlot(int index, const Material* material);
    void SyncSlots() const;

    std::vector<AssetRef<Material>> materials_;  // authored
    mutable std::vector<Slot> slots_;
    int sortingOrder_ = 0;
    int registryIndex_ = -1;
};

}  // namespace engine
