/*
 * Supplies the generator's level-dependent weight and registers the fields of the objective asset
 * and its nested records. Each Reflect function covers one struct; the asset's own function
 * registers lists and settings blocks whose element types have their own. Field strings match the
 * member names, so a new member needs a line here to be reflected.
 */
#include "game/objective/ObjectiveData.h"

#include "game/flow/ScoreManager.h"

namespace Larkspur::Objective {

// Samples the curve at the raw level number, so the horizontal axis is in levels: level 12 reads
// the curve at 12. ObjectiveManager uses the result as a relative weight, not as a probability.
float ObjectiveData::LevelGenerationSettings::CurrentFrequency() const {
  return frequencyDependingOnLevelCurve.Evaluate(static_cast<float>(ScoreManager::Level()));
}

// These three fields are what GenerateObjectives records and LoadSavedLevel reads back.
void ObjectiveData::Level::Reflect(engine::Reflector<Level>& r) {
  r.Field("moves", &Level::moves);
  r.Field("difficulty", &Level::difficulty);
  r.Field("levelObjectives", &Level::levelObjectives);
}

// The number of objectives is not a field; it comes from the entry's position in its list.
void ObjectiveData::ObjectivesCountFrequency::Reflect(engine::Reflector<ObjectivesCountFrequency>& r) {
  r.Field("frequency", &ObjectivesCountFrequency::frequency);
  r.Field("minMaxAmountMultiplier", &ObjectivesCountFrequency::minMaxAmountMultiplier);
}

// One candidate objective: its kind, the goal range and the step that goals are multiples of.
void ObjectiveData::ObjectiveGenerationSetting::Reflect(engine::Reflector<ObjectiveGenerationSetting>& r) {
  r.Field("objectiveEnum", &ObjectiveGenerationSetting::objectiveEnum);
  r.Field("rangeAmount", &ObjectiveGenerationSetting::rangeAmount);
  r.Field("amountIncrement", &ObjectiveGenerationSetting::amountIncrement);
}

// Holds both selection rules: the period applies when randomlyGenerate is false, the curve when it
// is true.
void ObjectiveData::LevelGenerationSettings::Reflect(engine::Reflector<LevelGenerationSettings>& r) {
  r.Field("difficulty", &LevelGenerationSettings::difficulty);
  r.Field("randomlyGenerate", &LevelGenerationSettings::randomlyGenerate);
  r.Field("generateAfterEveryXLevels", &LevelGenerationSettings::generateAfterEveryXLevels);
  r.Field("frequencyDependingOnLevelCurve", &LevelGenerationSettings::frequencyDependingOnLevelCurve);
  r.Field("levelAtWhichEnabled", &LevelGenerationSettings::levelAtWhichEnabled);
  r.Field("objectivesCountFrequencies", &LevelGenerationSettings::objectivesCountFrequencies);
  r.Field("objectiveGenerationSettings", &LevelGenerationSettings::objectiveGenerationSettings);
}

// The four difficulties are registered as separate named fields, not as a list, so adding one
// means extending this function and the candidate list in LoadRandomlyGeneratedLevel.
void ObjectiveData::Reflect(engine::Reflector<ObjectiveData>& r) {
  r.Field("usingMoves", &ObjectiveData::usingMoves);
  r.Field("replayObjectivesUntilCompleted", &ObjectiveData::replayObjectivesUntilCompleted);
  r.Field("popUpTemplateEasy", &ObjectiveData::popUpTemplateEasy);
  r.Field("popUpTemplateMedium", &ObjectiveData::popUpTemplateMedium);
  r.Field("popUpTemplateHard", &ObjectiveData::popUpTemplateHard);
  r.Field("popUpTemplateBoss", &ObjectiveData::popUpTemplateBoss);
  r.Field("bannerTemplateEasy", &ObjectiveData::bannerTemplateEasy);
  r.Field("bannerTemplateMedium", &ObjectiveData::bannerTemplateMedium);
  r.Field("bannerTemplateHard", &ObjectiveData::bannerTemplateHard);
  r.Field("bannerTemplateBoss", &ObjectiveData::bannerTemplateBoss);
  r.Field("collectedRectTransformLerperTemplate", &ObjectiveData::collectedRectTransformLerperTemplate);
  r.Field("objectiveTypes", &ObjectiveData::objectiveTypes);
  r.Field("levels", &ObjectiveData::levels);
  r.Field("easyLevelGenerationSettings", &ObjectiveData::easyLevelGenerationSettings);
  r.Field("mediumLevelGenerationSettings", &ObjectiveData::mediumLevelGenerationSettings);
  r.Field("hardLevelGenerationSettings", &ObjectiveData::hardLevelGenerationSettings);
  r.Field("bossLevelGenerationSettings", &ObjectiveData::bossLevelGenerationSettings);
}

}  // namespace Larkspur::Objective
