/*
 * Declares the hub between objective data, the running level and the banner. Static calls resolve
 * the live manager through Instance() and mostly do nothing without one, while the instance holds
 * the objective list, the move count and the events others subscribe to. Loading fills the list
 * and sets currentDifficulty; after that, AddProgress and SetMoves drive the events. Game code
 * should change moves through SetMoves, since the events depend on it.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Reflector.h"
#include "game/objective/Difficulty.h"
#include "game/objective/LevelObjective.h"
#include "game/objective/ObjectiveBanner.h"
#include "game/objective/ObjectiveData.h"
#include "game/objective/ObjectiveEnum.h"
#include "game/objective/ObjectivePopUpHeading.h"

namespace Larkspur::Objective {

// The objectives of the current level: progress, completion, moves, and their loading.
// Most operations are static and act on the live manager.
class ObjectiveManager : public engine::Behaviour {
 public:
  using Heading = ObjectivePopUpHeading;

  // Shared by the save, load and delete functions; changing it orphans levels already stored.
  static constexpr const char* SavedLevelKey = "SavedLevel";
  // The names from here on identify tweens and are passed to engine::Tweens::Play.
  static constexpr const char* OBJECTIVE_BANNER_HIDE = "OBJECTIVE_BANNER_HIDE";
  static constexpr const char* OBJECTIVE_BANNER_SHOW = "OBJECTIVE_BANNER_SHOW";
  static constexpr const char* OBJECTIVE_BANNER_SHOWWITHDELAY = "OBJECTIVE_BANNER_SHOWWITHDELAY";
  static constexpr const char* OBJECTIVE_POPUP_HIDE = "OBJECTIVE_POPUP_HIDE";
  static constexpr const char* OBJECTIVE_POPUP_HIDEWITHDELAY = "OBJECTIVE_POPUP_HIDEWITHDELAY";

  // Null before a manager's Awake and after the live one is destroyed, so callers must check it.
  static ObjectiveManager* Instance() { return instance_.Get(); }

  bool levelCompleteOnAllObjectivesComplete = true;
  bool levelFailOnMovesExhausted = true;
  bool unlimitedLevelCompleteOnAllObjectivesComplete = false;
  engine::AssetRef<ObjectiveData> objectiveData;
  // Shared ownership lets the list, snapshots taken during progress and banner icons hold the same
  // objective.
  std::vector<std::shared_ptr<LevelObjective>> objectives;
  // May be empty; the flying form of AddProgress searches for a banner when it is.
  engine::Ref<ObjectiveBanner> banner;
  Difficulty currentDifficulty = Difficulty::Easy;

  // Raised after OnObjectiveCompleted, when no objective in the list is below its goal.
  engine::Event<> OnAllObjectivesCompleted;
  engine::Event<> OnObjectiveAdded;
  engine::Event<> OnObjectiveCompleted;
  engine::Event<> OnMovesValueChanged;
  // Raised after OnMovesValueChanged, when the new count is 0.
  engine::Event<> OnMovesExhausted;

  // Returns 0 without a manager, which looks the same as having no moves left.
  static int Moves();
  static void SetMoves(int value);

  bool AreAllObjectivesComplete() const;
  static void AddObjective(std::shared_ptr<LevelObjective> levelObjective);
  static void ClearObjectives();
  // Listener for each added objective's OnCompleted; it is public and also registered by name.
  void ObjectiveCompleted();
  static void AddProgress(ObjectiveEnum objectiveEnum, int amount);
  // Progress that arrives with an icon flying from a screen position to the objective's icon.
  static void AddProgress(ObjectiveEnum objectiveEnum, int amount, engine::Vector2 collectableStartPosition);
  static const ObjectiveType* GetObjectiveType(ObjectiveEnum objectiveEnum);
  static void JustDoEverythingForMeThanks(Heading headingType, const std::string& customHeading);
  void DEBUGJustDoEverything();
  void DEBUGAddProgressToEveryObjective();

  // Level sources.
  static const ObjectiveData::Level* GetCurrentLevel();
  // Points into the asset, or is null when the level number has no hand-made level.
  static const std::vector<LevelObjective>* GetCurrentLevelObjectives();
  static void LoadCurrentLevel();
  static std::optional<ObjectiveData::Level> GetSavedLevel();
  static void LoadSavedLevel();
  static void SaveLevel(const ObjectiveData::Level& levelToSave);
  static void ClearSavedLevel();
  // Clears the list itself, so it can be called on its own; showUI false skips the pop-up and
  // banner step.
  static void LoadRandomlyGeneratedLevel(bool showUI, Heading headingType, const std::string& customHeading);

  // Presentation.
  static void ShowObjectivePopUpAndBanner(Difficulty popUpStyle, Heading headingType, const std::string& customHeading);
  static void HideObjectiveBanner();

  void Awake() override;
  void OnDestroy() override;

  static void Reflect(engine::Reflector<ObjectiveManager>& r);
  static void ResetStatics();

 private:
  static void GenerateObjectives(const ObjectiveData::LevelGenerationSettings& generationSettings, bool showUI,
                                 Heading headingType, const std::string& customHeading);
  static void SendFlyingIcon(const ObjectiveIcon& icon, ObjectiveEnum objectiveEnum, int amount,
                             engine::Vector2 collectableStartPosition);

  // Written through SetMoves so that each change is announced.
  int _moves = 0;
  static engine::Ref<ObjectiveManager> instance_;
};

}  // namespace Larkspur::Objective
