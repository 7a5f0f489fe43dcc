#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Reflector.h"
#include "engine/render/Material.h"
#include "game/puzzle/RingsData.h"

namespace engine {
class MeshRenderer;
}
class Grid;
class MatchDetector;
class PointsManager;

// One big or small ring: its colour, its part in line matching, its removal, and the
// payout when a placed ring is destroyed.
class Ring : public engine::Behaviour {
 public:
  engine::Ref<MatchDetector> matchDetector;
  engine::AssetRef<RingsData> ringsData;
  engine::Ref<engine::MeshRenderer> meshRenderer;
  engine::Ref<PointsManager> pointsManager;
  engine::Ref<Grid> grid;

  engine::Event<> OnMatched;
  engine::Event<> OnRingDestroyed;

  void SetMaterial();
  void FindMatches(std::vector<Ring*>& connectedRings, bool firstRing);
  void MatchAllConnectedRings(const std::vector<Ring*>& connectedRings);
  engine::Routine DestroyRingWithDelayRoutine(float waitTime);
  static int UniquePositionsCount(const std::vector<Ring*>& rings);
  std::vector<Ring*> GetRingsByGridPosition(const std::vector<Ring*>& rings, engine::Vector2 gridPosition) const;
  std::vector<Ring*> GetRingsInALine(const std::vector<Ring*>& rings) const;
  engine::Routine ChangeRingTagsRoutine(float waitTime);

  // The colour of the ring's material (clear when it has no renderer or material).
  engine::Color color() const;
  // Gives the ring a colour material (the renderer shares the asset).
  void SetRingMaterial(const engine::AssetRef<engine::Material>& material);
  // True from the start of the ring's destruction handler.
  bool isBeingDestroyed() const { return beingDestroyed_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void Reflect(engine::Reflector<Ring>& r);

 private:
  void FindRenderer();
  void PayOut();
  bool beingDestroyed_ = false;
};
