/*
 * Shows a cell in its original colour when a held ring is over a place already taken by a ring of
 * the same size, and hides it again when a held ring leaves. OnTriggerStay records the placed
 * rings that touch the cell; held rings are compared with that list on entering and while staying.
 */
#include "game/puzzle/RedBlock.h"

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/puzzle/RingTags.h"

void RedBlock::Reflect(engine::Reflector<RedBlock>&) {}

engine::Color RedBlock::color() const {
  auto* renderer = GetComponent<engine::MeshRenderer>();
  const engine::Material* m = renderer ? renderer->sharedMaterial() : nullptr;
  return m ? m->color() : engine::Color::clear();
}

void RedBlock::SetColor(engine::Color value) {
  auto* renderer = GetComponent<engine::MeshRenderer>();
  if (engine::Material* m = renderer ? renderer->material() : nullptr) m->SetColor(value);
}

void RedBlock::Start() {
  // The original colour is saved before SetColor overwrites it.
  redColor = color();
  invisibleColor = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
  SetColor(invisibleColor);
}

namespace {
bool IsHeld(const engine::Collider& c) { return c.CompareTag(RingTags::BigRing) || c.CompareTag(RingTags::SmallRing); }
}  // namespace

void RedBlock::OnTriggerStay(engine::Collider& other) {
  bool placed = other.CompareTag(RingTags::BigRingPlaced) || other.CompareTag(RingTags::SmallRingPlaced);
  if (placed) {
    bool known = false;
    // The stay event repeats, so each object is recorded only once.
    for (const auto& r : ringsPlacedOnTheGrid) known = known || r.Get() == &other.gameObject();
    if (!known) ringsPlacedOnTheGrid.emplace_back(&other.gameObject());
  }
  LightIfTaken(other);
}

void RedBlock::OnTriggerEnter(engine::Collider& other) { LightIfTaken(other); }

void RedBlock::LightIfTaken(engine::Collider& other) {
  if (!IsHeld(other)) return;
  engine::Vector3 here = transform().position();
  engine::Vector3 size = other.transform().localScale();
  for (const auto& placed : ringsPlacedOnTheGrid) {
    // Removed rings stay in the list and are skipped here.
    if (!placed) continue;
    // Position decides the cell and local scale tells big from small.
    if (placed->transform().position() == here && placed->transform().localScale() == size) SetColor(redColor);
  }
}

void RedBlock::OnTriggerExit(engine::Collider& other) {
  if (IsHeld(other)) SetColor(invisibleColor);
}
