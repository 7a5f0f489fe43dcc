/*
 * Tracks the enabled renderers and turns each one's mesh and materials into draw items. A slot's
 * material comes from one of three places, in this order: the renderer's own copy, a material set
 * by code, or the authored asset reference. The slot list is grown on demand to match the authored
 * list, so methods that read slots call SyncSlots first. CollectDraws asks the derived class for
 * the mesh through drawMesh and adds one item per filled slot.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Statics.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {
// A static inside the function is built on first use, so it does not depend on the start-up order
// of other files.
std::vector<Renderer*>& registry() {
    static std::vector<Renderer*> list;
    return list;
}
void ResetRegistry() { registry().clear(); }
}  // namespace

const std::vector<Renderer*>& Renderer::enabledRenderers() { return registry(); }

void Renderer::OnEnable() {
    static bool registered = false;
    if (!registered) {
        registered = true;
        Statics::Register("engine.render.Renderer", &ResetRegistry);
    }
    // Already listed; a second entry would draw the object twice.
    if (registryIndex_ >= 0) return;
    registryIndex_ = static_cast<int>(registry().size());
    registry().push_back(this);
}

void Renderer::OnDisable() {
    auto& list = registry();
    // ResetRegistry empties the list without touching the renderers, so a stored index may be past
    // the end or belong to another renderer. Checking the pointer prevents erasing the wrong
    // entry.
    if (registryIndex_ < 0 || registryIndex_ >= static_cast<int>(list.size()) || list[registryIndex_] != this) {
        registryIndex_ = -1;
        return;
    }
    // Keep enable order: the draw order of equal keys depends on it.
    list.erase(list.begin() + registryIndex_);
    // Later entries moved down by one: removing B from A, B, C puts C at 1, so its stored index
    // must change from 2 to 1.
    for (std::size_t i = registryIndex_; i < list.size(); ++i) list[i]->registryIndex_ = static_cast<int>(i);
    registryIndex_ = -1;
}

// Only grows, so existing slots keep their own copies. It can run in const methods because slots_
// is mutable.
void Renderer::SyncSlots() const {
    if (slots_.size() < materials_.size()) slots_.resize(materials_.size());
}

const Material* Renderer::sharedMaterialAt(int index) const {
    SyncSlots();
    if (index < 0 || index >= static_cast<int>(slots_.size())) return nullptr;
    if (slots_[index].own) return slots_[index].own.get();
    if (slots_[index].code) return slots_[index].code;
    return index < static_cast<int>(materials_.size()) ? materials_[index].get() : nullptr;
}

Material* Renderer::instanceAt(int index) {
    SyncSlots();
    if (index < 0 || index >= static_cast<int>(slots_.size())) return nullptr;
    Slot& slot = slots_[index];
    if (!slot.own) {
        // With no own copy yet, this finds the code or authored material to copy. Changes to the
        // copy leave that source alone.
        const Material* source = sharedMaterialAt(index);
        if (!source) return nullptr;
        slot.own = source->CreateInstance();
    }
    return slot.own.get();
}

// The index must not be negative. Both lists grow together so that the same index is valid in
// each.
void Renderer::SetSlot(int index, const Material* material) {
    SyncSlots();
    if (index >= static_cast<int>(slots_.size())) {
        slots_.resize(index + 1);
        materials_.resize(index + 1);
    }
    Slot& slot = slots_[index];
    slot.own.reset();
    slot.code = nullptr;
    // A loaded asset is stored by path, so clones and saved data keep it.
    const std::string& path = material ? material->assetPath() : std::string();
    // The loaded asset must be this very object; a different material with the same path would
    // otherwise be replaced by the asset.
    if (material && !path.empty() && Assets::Load<Material>(path) == material) {
        materials_[index] = AssetRef<Material>(path);
    } else {
        materials_[index] = AssetRef<Material>();
        // A plain pointer that keeps nothing alive, so the caller must keep the material for as
        // long as the slot uses it.
        slot.code = material;
    }
}

std::vector<const Material*> Renderer::sharedMaterials() const {
    SyncSlots();
    std::vector<const Material*> out;
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) out.push_back(sharedMaterialAt(i));
    return out;
}

// Rebuilds from nothing, which drops all own copies. Null entries keep their place as empty slots.
void Renderer::SetSharedMaterials(const std::vector<const Material*>& list) {
    materials_.clear();
    slots_.clear();
    for (int i = 0; i < static_cast<int>(list.size()); ++i) SetSlot(i, list[i]);
}

// Empty slots give null entries, so positions match the slot numbers.
std::vector<Material*> Renderer::materials() {
    SyncSlots();
    std::vector<Material*> out;
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) out.push_back(instanceAt(i));
    return out;
}

Color Renderer::color() const {
    const Material* m = sharedMaterialAt(0);
    return m ? m->color() : Color::white();
}

// Works on the own copy, making it if needed, so other renderers sharing the material keep their
// colour.
void Renderer::SetColor(const Color& color) {
    if (Material* m = instanceAt(0)) m->SetColor(color);
}

void Renderer::SetAlpha(float alpha) {
    if (Material* m = instanceAt(0)) {
        Color c = m->color();
        c.a = alpha;
        m->SetColor(c);
    }
}

// Every filled slot draws the whole mesh once, in slot order. The items hold a plain pointer to
// the mesh, which must outlive them.
void Renderer::AddMaterialDraws(const Mesh& mesh, const Matrix4x4& model, std::vector<DrawItem>& out) const {
    SyncSlots();
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        const Material* m = sharedMaterialAt(i);
        if (!m) continue;
        DrawItem item;
        item.mesh = &mesh;
        item.model = model;
        item.color = m->color();
        std::shared_ptr<Texture> texture = m->mainTexture();
        item.texture = texture.get();  // materials keep their texture alive
        item.textureOffset = m->mainTextureOffset();
        item.textureScale = m->mainTextureScale();
        item.lit = m->shader() == ShaderKind::Lit;
        item.transparent = m->isTransparent();
        item.queue = m->renderQueue();
        item.sortingOrder = sortingOrder_;
        out.push_back(item);
    }
}

void Renderer::CollectDraws(std::vector<DrawItem>& out) const {
    const Mesh* mesh = drawMesh();
    if (!mesh || mesh->indices.empty()) return;
    AddMaterialDraws(*mesh, LocalToWorld(transform()), out);
}

// Each parent is multiplied on the left while walking up to the root. With a parent at x = 10 and
// scale 2, a child at local x = 3 ends up at 10 + 2 * 3 = 16.
Matrix4x4 Renderer::LocalToWorld(const Transform& t) {
    Matrix4x4 m = Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    for (const Transform* p = t.parent(); p; p = p->parent()) {
        m = Matrix4x4::TRS(p->localPosition(), p->localRotation(), p->localScale()) * m;
    }
    return m;
}

}  // namespace engine
