/*
 * Derives the cell centres from the ground's position and scale, then finds by physics queries at
 * those centres which cells are taken and which are free, separately for big and small rings.
 * Start fills gridPositions, which the later steps only read. CheckAvailablePositions rebuilds the
 * four other lists and has to run again after rings change, because the lists are snapshots.
 * Positions are matched by exact comparison, so rings are first snapped to multiples of 0.5, and a
 * ring takes a cell only if the two agree in all three components.
 */
#include "game/puzzle/Grid.h"

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/ScoreManager.h"
#include "game/puzzle/RandomRingGenerator.h"
#include "game/puzzle/Ring.h"
#include "game/puzzle/RingTags.h"

using engine::Vector2;
using engine::Vector3;

engine::Ref<Grid> Grid::instance_;

void Grid::ResetStatics() { instance_ = nullptr; }

void Grid::Reflect(engine::Reflector<Grid>& r) {
  r.Field("xDimension", &Grid::xDimension);
  r.Field("yDimension", &Grid::yDimension);
  r.Field("ground", &Grid::ground);
  r.Field("ring", &Grid::ring);
  r.Field("redBlock", &Grid::redBlock);
  r.Field("redBlocksParent", &Grid::redBlocksParent);
  r.Field("randomRingGenerator", &Grid::randomRingGenerator);
  r.Field("level1GroundMaterial", &Grid::level1GroundMaterial);
  r.Field("level2GroundMaterial", &Grid::level2GroundMaterial);
  r.Method("CheckAvailablePositions", &Grid::CheckAvailablePositions);
}

void Grid::Awake() { instance_ = this; }

// Clears the shared reference only if it still names this grid, so that a newer grid's
// registration survives the old one's destruction.
void Grid::OnDestroy() {
  if (instance_.Get() == this) instance_ = nullptr;
}

// The order matters: the tutorial layout changes the ground's scale, which the dimensions and
// cells are read from, and the availability scan needs the cells before pieces are generated
// against it.
void Grid::Start() {
  int level = ScoreManager::Level();
  ApplyTutorialLayout(level);
  if (ground) {
    xDimension = ground->transform().localScale().x;
    yDimension = ground->transform().localScale().y;
  }
  AddGridPositions();
  CheckAvailablePositions();
  if (level >= 3 && randomRingGenerator) randomRingGenerator->GenerateRing(3);
  CreateTheRedBlocks();
}

void Grid::ApplyTutorialLayout(int level) {
  if (!ground || (level != 1 && level != 2)) return;
  ground->transform().SetLocalScale(level == 1 ? Vector3(3, 1, 1) : Vector3(4, 1, 1));
  const auto& material = level == 1 ? level1GroundMaterial : level2GroundMaterial;
  auto* renderer = ground->GetComponent<engine::MeshRenderer>();
  if (renderer && material) renderer->SetSharedMaterial(material.get());
}

// Adds a fixed offset for each known board size: with 3 by 1, (0, 0) becomes (1.5, -6.5). Any
// other size yields the origin whatever the input.
Vector2 Grid::GetGridPosition(Vector2 p, float x, float y) {
  if (x == 6 && y == 6) return {p.x + 3.0f, p.y - 4.0f};
  if (x == 3 && y == 1) return {p.x + 1.5f, p.y - 6.5f};
  if (x == 4 && y == 1) return {p.x + 2.0f, p.y - 6.5f};
  if (x == 8 && y == 8) return {p.x + 4.0f, p.y - 3.0f};
  return {0.0f, 0.0f};
}

Vector3 Grid::GetNearestPointOnGrid(Vector3 position) const {
  Vector3 ringScale = ring ? ring->transform().localScale() : Vector3::one();
  float groundDepth = ground ? ground->transform().localScale().z : 0.0f;
  return {position.x + ringScale.x / 2.0f, position.y + ringScale.y / 2.0f, position.z - groundDepth};
}

// Appends to gridPositions, so it must run once per board; a second call would repeat the cells.
void Grid::AddGridPositions() {
  if (!ground || !ring) return;
  Vector3 centre = ground->transform().position();
  Vector3 size = ground->transform().localScale();
  float step = ring->transform().localScale().x;
  float ringZ = ring->transform().position().z;
  // A zero or negative step would never leave the loops.
  if (!(step > 0.0f)) return;
  // The start edge is included and the far edge is not. With centre 0, width 3 and step 1, x takes
  // -1.5, -0.5 and 0.5, and adding half a ring gives centres at -1, 0 and 1.
  for (float x = centre.x - size.x / 2.0f; x < centre.x + size.x / 2.0f; x += step) {
    for (float y = centre.y - size.y / 2.0f; y < centre.y + size.y / 2.0f; y += step) {
      gridPositions.push_back(GetNearestPointOnGrid(Vector3(x, y, ringZ)));
    }
  }
}

std::vector<engine::Collider*> Grid::OverlapCell(Vector3 center, const char* layerName) {
  Vector3 half(CellProbeHalfSize, CellProbeHalfSize, CellProbeHalfSize);
  return engine::Physics::OverlapBox(center, half, engine::Quaternion::identity(), engine::LayerMask::GetMask(layerName));
}

bool Grid::Contains(const std::vector<Vector3>& list, Vector3 p) {
  for (const Vector3& q : list) {
    if (Vector3::ExactlyEqual(q, p)) return true;
  }
  return false;
}

Vector3 Grid::HalfSnap(Vector3 v) {
  using engine::Mathf;
  // For example 1.3 doubles to 2.6, rounds to 3 and becomes 1.5.
  return {Mathf::Round(v.x * 2.0f) / 2.0f, Mathf::Round(v.y * 2.0f) / 2.0f, Mathf::Round(v.z * 2.0f) / 2.0f};
}

namespace {
// A ring whose destruction is under way no longer holds its place.
bool IsLeavingBoard(engine::GameObject& ringObject) {
  if (ringObject.IsDestroyPending()) return true;
  Ring* r = ringObject.GetComponent<Ring>();
  return r && r->isBeingDestroyed();
}

void Occupy(engine::Transform& ringTransform, Vector3 colliderPosition, std::vector<Vector3>& occupied) {
  if (Grid::Contains(occupied, colliderPosition)) return;
  Vector3 snapped = Grid::HalfSnap(ringTransform.position());
  // Moving a collider makes the next physics query resynchronise; skip a no-op move.
  if (!Vector3::ExactlyEqual(snapped, ringTransform.position())) ringTransform.SetPosition(snapped);
  occupied.push_back(ringTransform.position());
}

void FillAvailable(const std::vector<Vector3>& cells, const std::vector<Vector3>& occupied, std::vector<Vector3>& out) {
  for (const Vector3& p : cells) {
    // The second test drops repeated cells, so the free list holds no duplicates.
    if (!Grid::Contains(occupied, p) && !Grid::Contains(out, p)) out.push_back(p);
  }
}
}  // namespace

void Grid::CheckAvailablePositions() {
  bigOccupiedPositions.clear();
  smallOccupiedPositions.clear();
  bigAvailablePositions.clear();
  smallAvailablePositions.clear();
  for (const Vector3& p : gridPositions) {
    for (engine::Collider* c : OverlapCell(p, RingTags::RingLayer)) {
      // The collider sits on a child; the ring's tag and Ring component are read from its parent.
      engine::Transform* owner = c->transform().parent();
      if (!owner || IsLeavingBoard(owner->gameObject())) continue;
      Vector3 colliderPosition = c->transform().position();
      // The sizes are tracked apart, so a cell with only a big ring stays available for a small
      // one.
      if (owner->gameObject().CompareTag(RingTags::BigRingPlaced)) {
        Occupy(*owner, colliderPosition, bigOccupiedPositions);
      }
      if (owner->gameObject().CompareTag(RingTags::SmallRingPlaced)) {
        Occupy(*owner, colliderPosition, smallOccupiedPositions);
      }
    }
  }
  FillAvailable(gridPositions, bigOccupiedPositions, bigAvailablePositions);
  FillAvailable(gridPositions, smallOccupiedPositions, smallAvailablePositions);
}

void Grid::CreateTheRedBlocks() {
  engine::GameObject* block = redBlock.get();
  if (!block) return;
  engine::Transform* parent = redBlocksParent ? &redBlocksParent->transform() : nullptr;
  for (const Vector3& p : gridPositions) Instantiate(*block, p, engine::Quaternion::identity(), parent);
}
