/*
 * Makes the objective module known to the engine by name: enums first, then plain records, the
 * data asset, the components, and finally a reset hook for static state. Records are listed from
 * the inside out, with LevelObjective before the level that contains it and the settings before
 * the asset. A new enum value or type in this module needs an entry here as well as its
 * declaration.
 */
#include "game/objective/ObjectiveTypes.h"

#include "engine/core/Statics.h"
#include "engine/data/Reflector.h"
#include "game/objective/ObjectiveBanner.h"
#include "game/objective/ObjectiveData.h"
#include "game/objective/ObjectiveIcon.h"
#include "game/objective/ObjectiveIconPanel.h"
#include "game/objective/ObjectiveManager.h"

void RegisterObjectiveTypes() {
  using namespace Larkspur::Objective;
  using engine::Reflection;
  // Each string is paired with its enumerator by hand, so renaming an enumerator in C++ leaves the
  // registered name unchanged.
  engine::RegisterEnum<ObjectiveEnum>({{"Score", ObjectiveEnum::Score},
                                       {"CollectBlue", ObjectiveEnum::CollectBlue},
                                       {"CollectRed", ObjectiveEnum::CollectRed},
                                       {"CollectGreen", ObjectiveEnum::CollectGreen}},
                                      "ObjectiveEnum");
  engine::RegisterEnum<Difficulty>({{"Easy", Difficulty::Easy},
                                    {"Medium", Difficulty::Medium},
                                    {"Hard", Difficulty::Hard},
                                    {"Boss", Difficulty::Boss}},
                                   "Difficulty");
  // Registered as "Heading", the alias ObjectiveManager uses, not under the C++ enum name.
  engine::RegisterEnum<ObjectivePopUpHeading>({{"Level", ObjectivePopUpHeading::Level},
                                               {"Difficulty", ObjectivePopUpHeading::Difficulty},
                                               {"Custom", ObjectivePopUpHeading::Custom}},
                                              "Heading");
  Reflection::RegisterRecord<ObjectiveType>("ObjectiveType");
  Reflection::RegisterRecord<LevelObjective>("LevelObjective");
  // Nested structs carry their owner's name as a prefix.
  Reflection::RegisterRecord<ObjectiveData::Level>("ObjectiveData.Level");
  Reflection::RegisterRecord<ObjectiveData::ObjectivesCountFrequency>("ObjectiveData.ObjectivesCountFrequency");
  Reflection::RegisterRecord<ObjectiveData::ObjectiveGenerationSetting>("ObjectiveData.ObjectiveGenerationSetting");
  Reflection::RegisterRecord<ObjectiveData::LevelGenerationSettings>("ObjectiveData.LevelGenerationSettings");
  Reflection::RegisterAsset<ObjectiveData>("ObjectiveData");
  Reflection::RegisterComponent<ObjectiveManager>("ObjectiveManager");
  Reflection::RegisterComponent<ObjectiveBanner>("ObjectiveBanner");
  Reflection::RegisterComponent<ObjectiveIconPanel>("ObjectiveIconPanel");
  Reflection::RegisterComponent<ObjectiveIcon>("ObjectiveIcon");
  // The hook drops the manager reference, the class's only mutable static.
  engine::Statics::Register("ObjectiveManager", &ObjectiveManager::ResetStatics);
}
