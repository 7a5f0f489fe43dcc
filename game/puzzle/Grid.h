#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Reflector.h"
#include "engine/data/TemplateRef.h"
#include "engine/render/Material.h"
#include "game/ExecutionOrder.h"

namespace engine {
class Collider;
}
class RandomRingGenerator;

// The board: its cell centres, the world-to-cell mapping and the free and taken places
// for big and small rings, rebuilt from physics queries after every change.
class Grid : public engine::Behaviour {
 public:
  static constexpr int ExecutionOrder = ::ExecutionOrder::Grid;
  // Half size of the box that probes one cell.
  static constexpr float CellProbeHalfSize = 0.1f;

  static Grid* Instance() { return instance_.Get(); }

  float xDimension = 0.0f;
  float yDimension = 0.0f;
  std::vector<engine::Vector3> gridPositions;
  std::vector<engine::Vector3> bigOccupiedPositions;
  std::vector<engine::Vector3> smallOccupiedPositions;
  std::vector<engine::Vector3> bigAvailablePositions;
  std::vector<engine::Vector3> smallAvailablePositions;
  engine::Ref<engine::GameObject> ground;
  engine::Ref<engine::GameObject> ring;
  engine::TemplateRef redBlock;
  engine::Ref<engine::GameObject> redBlocksParent;
  engine::Ref<RandomRingGenerator> randomRingGenerator;
  engine::AssetRef<engine::Material> level1GroundMaterial;
  engine::AssetRef<engine::Material> level2GroundMaterial;

  static engine::Vector2 GetGridPosition(engine::Vector2 worldPosition, float xDimension, float yDimension);
  engine::Vector3 GetNearestPointOnGrid(engine::Vector3 position) const;
  void AddGridPositions();
  void CheckAvailablePositions();
  void CreateTheRedBlocks();

  // Colliders on the named layer touching the cell probe box centred at `center`.
  static std::vector<engine::Collider*> OverlapCell(engine::Vector3 center, const char* layerName);
  // Exact comparison of all three components, as the board's lists are searched.
  static bool Contains(const std::vector<engine::Vector3>& list, engine::Vector3 p);
  // Round to the nearest multiple of 0.5 per axis, halves to even.
  static engine::Vector3 HalfSnap(engine::Vector3 v);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void Reflect(engine::Reflector<Grid>& r);
  static void ResetStatics();

 private:
  void ApplyTutorialLayout(int level);
  static engine::Ref<Grid> instance_;
};
