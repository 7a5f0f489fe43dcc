#pragma once

#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Reflector.h"
#include "engine/data/TemplateRef.h"
#include "game/ExecutionOrder.h"
#include "game/puzzle/RingsData.h"

class Grid;
class Ring;

// Makes the pieces: three random, validated pieces at a time on levels 3 and later, the
// fixed boards and pieces of the two tutorial levels.
class RandomRingGenerator : public engine::Behaviour {
 public:
  static constexpr int ExecutionOrder = ::ExecutionOrder::RandomRingGenerator;
  // A piece that keeps being rejected is replaced at most this many times in a row; the
  // next replacement is offered as it is (see DoesGeneratedRingHave3Matches).
  static constexpr int MaxReplacements = 12;

  static RandomRingGenerator* Instance() { return instance_.Get(); }

  engine::Ref<Grid> grid;
  engine::TemplateRef ringParent;
  engine::Ref<engine::GameObject> allRings;
  engine::Ref<engine::GameObject> newlySpawnedRings;
  engine::Ref<engine::GameObject> slot1, slot2, slot3;
  engine::AssetRef<RingsData> ringsData;
  engine::TemplateRef bigRing;
  engine::TemplateRef smallRing;
  engine::Vector3 ringCenter;
  engine::Vector2 ringDimension;
  engine::Event<> OnGenerateTutorialRings;
  float ringSpawnTime = 0.5f;

  void GenerateRing(int numberOfRings);
  bool CheckIfRingFits(const engine::GameObject& ring) const;
  void DoesGeneratedRingHave3Matches(engine::GameObject* parent);
  engine::Routine DoesGeneratedRingHave3MatchesWithDelay(float waitTime, engine::Ref<engine::GameObject> ringParent);
  void MoveRings();
  engine::Routine MoveRingsWithDelay(float waitTime);
  engine::Vector3 GetRingCenter(const engine::GameObject& ringParent) const;
  engine::Vector2 GetRingDimensions(const engine::GameObject& ringParent) const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void Reflect(engine::Reflector<RandomRingGenerator>& r);
  static void ResetStatics();

 private:
  engine::GameObject* MakeGroup(engine::Transform* parent);
  Ring* MakeRing(const engine::TemplateRef& kind, engine::Vector3 position, engine::GameObject& group);
  void PlacePreset(const engine::TemplateRef& kind, const char* tag, float x, const engine::AssetRef<engine::Material>& colour);
  engine::GameObject* MakeTutorialPiece();
  void SlideTutorialRing(Ring& ring, engine::Vector2 target);
  void BuildLevel1();
  void BuildLevel2();
  int& ReplacementsOf(const engine::GameObject* group);

  // How many times in a row the piece in each group replaces a rejected one.
  std::vector<std::pair<engine::Ref<engine::GameObject>, int>> replacements_;
  int nextReplacementCount_ = 0;
  static engine::Ref<RandomRingGenerator> instance_;
};
