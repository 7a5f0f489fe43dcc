/*
 * Defines the data that ObjectiveManager turns into a level's objectives. A level number is first
 * looked up in the hand-made levels; past their end, the four settings blocks decide which
 * difficulty is generated, how many objectives it has and how large their goals are. The result
 * takes the same Level form, so it can be saved and replayed.
 */
#pragma once

#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector2Int.h"
#include "engine/data/DataAsset.h"
#include "engine/data/Reflector.h"
#include "engine/data/TemplateRef.h"
#include "game/objective/Difficulty.h"
#include "game/objective/LevelObjective.h"
#include "game/objective/ObjectiveEnum.h"
#include "game/objective/ObjectiveType.h"

namespace Larkspur::Objective {

// Objective kinds, hand-made level definitions, generator settings and the objective
// pop-up, banner and flying-icon templates.
class ObjectiveData : public engine::DataAsset {
 public:
  // One level definition; also the saved generated level.
  struct Level {
    // For a generated level, the manager's move count at the moment of generation.
    int moves = 0;
    Difficulty difficulty = Difficulty::Medium;
    // Loading copies only the kind and goal into new objectives, so progress starts at 0.
    std::vector<LevelObjective> levelObjectives;
    static void Reflect(engine::Reflector<Level>& r);
  };

  struct ObjectivesCountFrequency {
    // Relative weight; entry i stands for i + 1 objectives.
    float frequency = 1.0f;
    // x scales the lower end of each goal range and y the upper end.
    engine::Vector2 minMaxAmountMultiplier{1.0f, 1.0f};
    static void Reflect(engine::Reflector<ObjectivesCountFrequency>& r);
  };

  struct ObjectiveGenerationSetting {
    ObjectiveEnum objectiveEnum = ObjectiveEnum::Score;
    engine::Vector2Int rangeAmount{0, 0};
    // Goals are multiples of this; values below 1 count as 1.
    int amountIncrement = 1;
    static void Reflect(engine::Reflector<ObjectiveGenerationSetting>& r);
  };

  struct LevelGenerationSettings {
    // This value, not the block it sits in, is the difficulty given to the generated level.
    Difficulty difficulty = Difficulty::Easy;
    bool randomlyGenerate = true;
    // Read only when randomlyGenerate is false; 5 makes levels 5, 10 and 15 due, and 0 makes none
    // due.
    int generateAfterEveryXLevels = 5;
    engine::AnimationCurve frequencyDependingOnLevelCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
    // The block is ignored below this level number.
    int levelAtWhichEnabled = 1;
    std::vector<ObjectivesCountFrequency> objectivesCountFrequencies;
    std::vector<ObjectiveGenerationSetting> objectiveGenerationSettings;

    // The weight of these settings at the current level number.
    float CurrentFrequency() const;
    static void Reflect(engine::Reflector<LevelGenerationSettings>& r);
  };

  bool usingMoves = false;
  // Governs both saving a generated level and loading it again.
  bool replayObjectivesUntilCompleted = true;
  engine::TemplateRef popUpTemplateEasy, popUpTemplateMedium, popUpTemplateHard, popUpTemplateBoss;
  engine::TemplateRef bannerTemplateEasy, bannerTemplateMedium, bannerTemplateHard, bannerTemplateBoss;
  engine::TemplateRef collectedRectTransformLerperTemplate;
  std::vector<ObjectiveType> objectiveTypes;
  // Entry 0 is level 1.
  std::vector<Level> levels;
  LevelGenerationSettings easyLevelGenerationSettings;
  LevelGenerationSettings mediumLevelGenerationSettings;
  LevelGenerationSettings hardLevelGenerationSettings;
  LevelGenerationSettings bossLevelGenerationSettings;

  static void Reflect(engine::Reflector<ObjectiveData>& r);
};

}  // namespace Larkspur::Objective
