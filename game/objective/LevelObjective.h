#pragma once

#include "engine/core/Event.h"
#include "engine/data/Reflector.h"
#include "game/objective/ObjectiveEnum.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace Larkspur::Objective {

struct ObjectiveType;

// One objective of the current level: a kind, a goal and the progress towards it.
class LevelObjective {
 public:
  LevelObjective() = default;
  LevelObjective(ObjectiveEnum objectiveEnum, int objectiveAmount);

  ObjectiveEnum objectiveEnum = ObjectiveEnum::Score;
  int objectiveAmount = 0;

  int CurrentAmount() const { return currentAmount; }
  // Raises OnCurrentAmountChanged on every change and OnCompleted once, when the goal
  // is first reached.
  void SetCurrentAmount(int value);

  bool completed() const { return completed_; }
  bool IsCompleted() const { return currentAmount >= objectiveAmount; }
  int RemainingObjectiveAmount() const;
  const ObjectiveType* objectiveType() const;
  const engine::Sprite* ObjectiveSprite() const;
  const engine::GameObject* TextIconTemplate() const;

  engine::Event<> OnCompleted;
  engine::Event<> OnCurrentAmountChanged;

  static void Reflect(engine::Reflector<LevelObjective>& r);

 private:
  int currentAmount = 0;
  bool completed_ = false;
};

}  // namespace Larkspur::Objective
