/*
 * Tracks progress towards one goal and looks up how its kind is displayed. SetCurrentAmount stores
 * a new amount, announces it and latches completion, while the picture getters go through
 * ObjectiveManager's table of kinds each time they are called.
 */
#include "game/objective/LevelObjective.h"

#include "game/objective/ObjectiveManager.h"
#include "game/objective/ObjectiveType.h"

namespace Larkspur::Objective {

LevelObjective::LevelObjective(ObjectiveEnum kind, int amount) : objectiveEnum(kind), objectiveAmount(amount) {}

void LevelObjective::Reflect(engine::Reflector<LevelObjective>& r) {
  r.Field("objectiveEnum", &LevelObjective::objectiveEnum);
  r.Field("objectiveAmount", &LevelObjective::objectiveAmount);
}

// completed_ is never reset here, so a goal of 10 going 8, 12, 5, 11 raises OnCompleted only at
// 12. At 5 completed() stays true while IsCompleted() is false.
void LevelObjective::SetCurrentAmount(int value) {
  if (value == currentAmount) return;
  currentAmount = value;
  OnCurrentAmountChanged.Invoke();
  if (currentAmount >= objectiveAmount && !completed_) {
    completed_ = true;
    OnCompleted.Invoke();
  }
}

// Overshoot is clamped: a goal of 10 with amount 12 gives 0, not -2.
int LevelObjective::RemainingObjectiveAmount() const {
  int remaining = objectiveAmount - currentAmount;
  return remaining < 0 ? 0 : remaining;
}

const ObjectiveType* LevelObjective::objectiveType() const { return ObjectiveManager::GetObjectiveType(objectiveEnum); }

// Null when the manager, its data or a matching kind is absent.
const engine::Sprite* LevelObjective::ObjectiveSprite() const {
  const ObjectiveType* type = objectiveType();
  return type ? type->objectiveSprite.get() : nullptr;
}

const engine::GameObject* LevelObjective::TextIconTemplate() const {
  const ObjectiveType* type = objectiveType();
  return type ? type->textIconTemplate.get() : nullptr;
}

}  // namespace Larkspur::Objective
