/*
 * Loads a level's objectives, routes progress to them and announces completion and move changes.
 * JustDoEverythingForMeThanks clears the old list, then takes the first available source: a
 * hand-made level, a saved one, or a newly generated one. Each source ends in AddObjective, which
 * subscribes the manager to the objective's completion. Progress then flows from AddProgress,
 * directly or after an icon's flight, through SetCurrentAmount to ObjectiveCompleted, which checks
 * the whole list. The static functions reach this state through the live instance, which Awake
 * sets.
 */
#include "game/objective/ObjectiveManager.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/platform/SaveStore.h"
#include "engine/tween/Tweens.h"
#include "game/feedback/RectTransformLerper.h"
#include "game/feedback/UIFeedback.h"
#include "game/flow/ScoreManager.h"

namespace Larkspur::Objective {

engine::Ref<ObjectiveManager> ObjectiveManager::instance_;

// Registered with engine::Statics in RegisterObjectiveTypes.
void ObjectiveManager::ResetStatics() { instance_ = nullptr; }

// The objective list and the move count are left out, being state of the running level. The Method
// entries register three member functions by name.
void ObjectiveManager::Reflect(engine::Reflector<ObjectiveManager>& r) {
  r.Field("levelCompleteOnAllObjectivesComplete", &ObjectiveManager::levelCompleteOnAllObjectivesComplete);
  r.Field("levelFailOnMovesExhausted", &ObjectiveManager::levelFailOnMovesExhausted);
  r.Field("unlimitedLevelCompleteOnAllObjectivesComplete",
          &ObjectiveManager::unlimitedLevelCompleteOnAllObjectivesComplete);
  r.Field("objectiveData", &ObjectiveManager::objectiveData);
  r.Field("banner", &ObjectiveManager::banner);
  r.Field("currentDifficulty", &ObjectiveManager::currentDifficulty);
  r.Method("ObjectiveCompleted", &ObjectiveManager::ObjectiveCompleted);
  r.Method("DEBUGJustDoEverything", &ObjectiveManager::DEBUGJustDoEverything);
  r.Method("DEBUGAddProgressToEveryObjective", &ObjectiveManager::DEBUGAddProgressToEveryObjective);
}

// The manager that woke last becomes the live one.
void ObjectiveManager::Awake() { instance_ = this; }

// The comparison matters when a second manager has already taken over: destroying the older one
// must not clear the newer one's registration.
void ObjectiveManager::OnDestroy() {
  if (instance_.Get() == this) instance_ = nullptr;
}

int ObjectiveManager::Moves() { return Instance() ? Instance()->_moves : 0; }

// An unchanged value raises nothing, so setting 0 twice reports exhaustion once. Going from 1 to 0
// raises OnMovesValueChanged first and then OnMovesExhausted.
void ObjectiveManager::SetMoves(int value) {
  ObjectiveManager* m = Instance();
  if (!m || m->_moves == value) return;
  m->_moves = value;
  m->OnMovesValueChanged.Invoke();
  if (m->_moves == 0) m->OnMovesExhausted.Invoke();
}

// Compares current amounts instead of the latched completed() flag, so an objective whose amount
// fell back below its goal counts as open again. An empty list counts as complete.
bool ObjectiveManager::AreAllObjectivesComplete() const {
  for (const auto& o : objectives) {
    if (o->CurrentAmount() < o->objectiveAmount) return false;
  }
  return true;
}

// The objective is in the list before OnObjectiveAdded runs, so listeners can find it there. A
// null objective or a missing manager makes this a no-op.
void ObjectiveManager::AddObjective(std::shared_ptr<LevelObjective> levelObjective) {
  ObjectiveManager* m = Instance();
  if (!m || !levelObjective) return;
  m->objectives.push_back(levelObjective);
  m->OnObjectiveAdded.Invoke();
  levelObjective->OnCompleted.Subscribe(m, &ObjectiveManager::ObjectiveCompleted);
}

// Drops the manager's shares only; an icon that still holds an objective keeps it alive.
void ObjectiveManager::ClearObjectives() {
  if (ObjectiveManager* m = Instance()) m->objectives.clear();
}

// Runs once per objective, since OnCompleted is raised once. With two objectives, the first to
// finish raises OnObjectiveCompleted alone and the second also raises OnAllObjectivesCompleted.
void ObjectiveManager::ObjectiveCompleted() {
  OnObjectiveCompleted.Invoke();
  if (AreAllObjectivesComplete()) OnAllObjectivesCompleted.Invoke();
}

void ObjectiveManager::AddProgress(ObjectiveEnum objectiveEnum, int amount) {
  ObjectiveManager* m = Instance();
  if (!m) return;
  // A snapshot: completing an objective may run listeners that change the list.
  auto targets = m->objectives;
  for (const auto& o : targets) {
    // Every objective of the kind gets the full amount, and the sum may pass the goal.
    if (o->objectiveEnum == objectiveEnum) o->SetCurrentAmount(o->CurrentAmount() + amount);
  }
}

void ObjectiveManager::AddProgress(ObjectiveEnum objectiveEnum, int amount, engine::Vector2 collectableStartPosition) {
  ObjectiveManager* m = Instance();
  if (!m) return;
  // Looked up on first use and kept for later calls.
  if (!m->banner) m->banner = FindObjectOfType<ObjectiveBanner>();
  if (!m->banner || !m->banner->iconPanel) {
    // Without a banner or panel there is nothing to fly to, so the progress is added at once.
    AddProgress(objectiveEnum, amount);
    return;
  }
  // Iterates over a copy, so changes to the panel's list do not disturb the loop.
  auto icons = m->banner->iconPanel->objectiveIcons;
  for (const auto& icon : icons) {
    if (!icon || !icon->objective) continue;
    const LevelObjective& o = *icon->objective;
    // Objectives that already reached their goal get no flying icon.
    if (o.CurrentAmount() < o.objectiveAmount && o.objectiveEnum == objectiveEnum) {
      SendFlyingIcon(*icon, objectiveEnum, amount, collectableStartPosition);
    }
  }
}

// Creates a flyer under the UIFeedback transform, gives it the icon's picture, places it at the
// start position and aims it at the icon. The progress itself is added only when the flyer reports
// arrival. The caller must have checked that a manager exists, as m is used unchecked.
void ObjectiveManager::SendFlyingIcon(const ObjectiveIcon& icon, ObjectiveEnum objectiveEnum, int amount,
                                      engine::Vector2 collectableStartPosition) {
  ObjectiveManager* m = Instance();
  const ObjectiveData* data = m->objectiveData.get();
  const engine::GameObject* flyer = data ? data->collectedRectTransformLerperTemplate.get() : nullptr;
  UIFeedback* feedback = UIFeedback::Instance();
  if (!flyer || !feedback) return;
  engine::GameObject* made = Instantiate(*flyer, &feedback->transform());
  auto* lerper = made ? made->GetComponent<UI::RectTransformLerper>() : nullptr;
  if (!lerper) return;
  if (lerper->image && icon.image && icon.image->sprite()) {
    // The flyer gets its own Sprite object, copied from the icon's.
    lerper->image->SetSprite(std::make_shared<engine::Sprite>(*icon.image->sprite()));
  }
  lerper->transform().SetPosition(engine::Vector3(collectableStartPosition.x, collectableStartPosition.y, 0.0f));
  lerper->targetTransform = icon.GetComponent<engine::RectTransform>();
  // Captures plain values, because the flight outlasts this call. AddProgress looks the manager up
  // again on arrival and does nothing if it has gone.
  lerper->OnReachedTarget.Subscribe([objectiveEnum, amount] { AddProgress(objectiveEnum, amount); });
}

// Linear search in which the first entry of a kind wins over duplicates. The pointer refers into
// the asset's vector, so it is valid only while that vector is unchanged; callers must handle
// null.
const ObjectiveType* ObjectiveManager::GetObjectiveType(ObjectiveEnum objectiveEnum) {
  ObjectiveManager* m = Instance();
  const ObjectiveData* data = m ? m->objectiveData.get() : nullptr;
  if (!data) return nullptr;
  for (const ObjectiveType& t : data->objectiveTypes) {
    if (t.objectiveEnum == objectiveEnum) return &t;
  }
  return nullptr;
}

void ObjectiveManager::JustDoEverythingForMeThanks(Heading headingType, const std::string& customHeading) {
  ObjectiveManager* m = Instance();
  if (!m) return;
  HideObjectiveBanner();
  // The loaders for hand-made and saved levels append, so the old objectives have to go first.
  ClearObjectives();
  // Hand-made levels take priority; a saved level is considered only when none exists for this
  // number.
  if (const ObjectiveData::Level* level = GetCurrentLevel()) {
    LoadCurrentLevel();
    ShowObjectivePopUpAndBanner(level->difficulty, headingType, customHeading);
    return;
  }
  const ObjectiveData* data = m->objectiveData.get();
  if (data && data->replayObjectivesUntilCompleted) {
    if (std::optional<ObjectiveData::Level> saved = GetSavedLevel()) {
      LoadSavedLevel();
      ShowObjectivePopUpAndBanner(saved->difficulty, headingType, customHeading);
      return;
    }
  }
  LoadRandomlyGeneratedLevel(true, headingType, customHeading);
}

void ObjectiveManager::DEBUGJustDoEverything() { JustDoEverythingForMeThanks(Heading::Difficulty, ""); }

void ObjectiveManager::DEBUGAddProgressToEveryObjective() {
  // Copied for the same reason as in AddProgress: completion listeners may change the list.
  auto targets = objectives;
  for (const auto& o : targets) o->SetCurrentAmount(o->CurrentAmount() + 5);
}

// ---- level sources ----

const ObjectiveData::Level* ObjectiveManager::GetCurrentLevel() {
  ObjectiveManager* m = Instance();
  const ObjectiveData* data = m ? m->objectiveData.get() : nullptr;
  int level = ScoreManager::Level();
  // Level numbers start at 1. With three hand-made levels, level 3 returns index 2, while levels 0
  // and 4 return null.
  if (!data || level < 1 || static_cast<int>(data->levels.size()) < level) return nullptr;
  return &data->levels[static_cast<size_t>(level - 1)];
}

const std::vector<LevelObjective>* ObjectiveManager::GetCurrentLevelObjectives() {
  const ObjectiveData::Level* level = GetCurrentLevel();
  return level ? &level->levelObjectives : nullptr;
}

void ObjectiveManager::LoadCurrentLevel() {
  const ObjectiveData::Level* level = GetCurrentLevel();
  if (!level) return;
  for (const LevelObjective& o : level->levelObjectives) {
    // Builds a new objective, so play never alters the asset and no progress is carried over.
    AddObjective(std::make_shared<LevelObjective>(o.objectiveEnum, o.objectiveAmount));
  }
  Instance()->currentDifficulty = level->difficulty;
}

// An empty result means no level is stored, which sends the caller on to generation.
std::optional<ObjectiveData::Level> ObjectiveManager::GetSavedLevel() {
  if (!engine::SaveStore::KeyExists(SavedLevelKey)) return std::nullopt;
  return engine::SaveStore::Load<ObjectiveData::Level>(SavedLevelKey);
}

// Restores moves, goals and difficulty, but not progress, which is not part of what
// GenerateObjectives saves. It appends to the list, so clear it beforehand.
void ObjectiveManager::LoadSavedLevel() {
  std::optional<ObjectiveData::Level> saved = GetSavedLevel();
  if (!saved || !Instance()) return;
  SetMoves(saved->moves);
  for (const LevelObjective& o : saved->levelObjectives) {
    AddObjective(std::make_shared<LevelObjective>(o.objectiveEnum, o.objectiveAmount));
  }
  Instance()->currentDifficulty = saved->difficulty;
}

// There is a single key, so one level is stored at a time.
void ObjectiveManager::SaveLevel(const ObjectiveData::Level& levelToSave) {
  engine::SaveStore::Save(SavedLevelKey, levelToSave);
}

// With the key gone, GetSavedLevel returns empty and the next level without a hand-made definition
// is generated anew.
void ObjectiveManager::ClearSavedLevel() {
  engine::SaveStore::DeleteKey(SavedLevelKey);
}

// Chooses a settings block in two passes. Blocks with a fixed period are tried first; if none is
// due, a weighted draw is made among the random ones. If neither pass finds a block, the list
// stays empty and nothing is saved or shown.
void ObjectiveManager::LoadRandomlyGeneratedLevel(bool showUI, Heading headingType, const std::string& customHeading) {
  ObjectiveManager* m = Instance();
  const ObjectiveData* data = m ? m->objectiveData.get() : nullptr;
  if (!data) return;
  ClearObjectives();
  int level = ScoreManager::Level();
  std::vector<const ObjectiveData::LevelGenerationSettings*> enabled;
  for (const auto* s : {&data->easyLevelGenerationSettings, &data->mediumLevelGenerationSettings,
                        &data->hardLevelGenerationSettings, &data->bossLevelGenerationSettings}) {
    if (s->levelAtWhichEnabled <= level) enabled.push_back(s);
  }
  const ObjectiveData::LevelGenerationSettings* chosen = nullptr;
  // Runs backwards from boss to easy, so the hardest due block wins: if hard has period 5 and boss
  // period 10, level 10 is a boss level and level 5 a hard one.
  for (auto it = enabled.rbegin(); it != enabled.rend() && !chosen; ++it) {
    int period = (*it)->generateAfterEveryXLevels;
    // The zero check must precede the modulo, which would otherwise divide by zero.
    if (!(*it)->randomlyGenerate && period != 0 && level % period == 0) chosen = *it;
  }
  if (!chosen) {
    float total = 0.0f;
    for (const auto* s : enabled) {
      if (s->randomlyGenerate) total += s->CurrentFrequency();
    }
    float r = engine::Random::Range(0.0f, total);
    float running = 0.0f;
    for (const auto* s : enabled) {
      if (!s->randomlyGenerate) continue;
      running += s->CurrentFrequency();
      // Weights 3 and 1 total 4; a draw of 3.5 passes the first running sum, 3, and stops at the
      // second, 4. Using <= lets a draw equal to the total still pick the last block.
      if (r <= running) {
        chosen = s;
        break;
      }
    }
  }
  if (!chosen) return;
  GenerateObjectives(*chosen, showUI, headingType, customHeading);
  m->currentDifficulty = chosen->difficulty;
}

// Draws the number of objectives, then that many distinct pool entries, then a goal for each. It
// relies on LoadRandomlyGeneratedLevel having checked the manager and its data and cleared the
// list.
void ObjectiveManager::GenerateObjectives(const ObjectiveData::LevelGenerationSettings& settings, bool showUI,
                                          Heading headingType, const std::string& customHeading) {
  ObjectiveManager* m = Instance();
  const auto& counts = settings.objectivesCountFrequencies;
  const auto& pool = settings.objectiveGenerationSettings;
  // These defaults hold when no count entries are authored: one objective with unscaled goals.
  int count = 1;
  engine::Vector2 multiplier(1.0f, 1.0f);
  float total = 0.0f;
  for (const auto& c : counts) total += c.frequency;
  float r = engine::Random::Range(0.0f, total);
  float running = 0.0f;
  for (size_t i = 0; i < counts.size(); ++i) {
    running += counts[i].frequency;
    if (r <= running) {
      // With frequencies 1, 1 and 2, a draw of 2.5 passes running sums 1 and 2 and stops at 4,
      // index 2, which means three objectives.
      count = static_cast<int>(i) + 1;
      multiplier = counts[i].minMaxAmountMultiplier;
      break;
    }
  }
  // Authored data may ask for more objectives than it offers; never draw forever.
  if (count > static_cast<int>(pool.size())) count = static_cast<int>(pool.size());
  std::vector<int> picked;
  while (static_cast<int>(picked.size()) < count) {
    int index = engine::Random::Range(0, static_cast<int>(pool.size()));
    // Repeated indices are drawn again, so no pool entry is used twice; the clamp on count is what
    // lets this loop end.
    if (std::find(picked.begin(), picked.end(), index) == picked.end()) picked.push_back(index);
  }
  for (int index : picked) {
    const auto& entry = pool[static_cast<size_t>(index)];
    int step = entry.amountIncrement < 1 ? 1 : entry.amountIncrement;
    // The range is converted to whole steps so that the goal is a multiple of the step. A range of
    // 20 to 50 with step 10 and multipliers of 1 gives 2 to 5; a draw of 3.4 rounds to 3 and the
    // goal is 30.
    float low = multiplier.x * static_cast<float>(entry.rangeAmount.x) / static_cast<float>(step);
    float high = multiplier.y * static_cast<float>(entry.rangeAmount.y) / static_cast<float>(step);
    float v = engine::Random::Range(low, high);
    AddObjective(std::make_shared<LevelObjective>(entry.objectiveEnum, step * engine::Mathf::RoundToInt(v)));
  }
  const ObjectiveData* data = m->objectiveData.get();
  // Stores the goals actually drawn, so a replay gets the same objectives instead of a new draw.
  if (data->replayObjectivesUntilCompleted) {
    ObjectiveData::Level record;
    record.difficulty = settings.difficulty;
    record.moves = Moves();
    for (const auto& o : m->objectives) record.levelObjectives.emplace_back(o->objectiveEnum, o->objectiveAmount);
    SaveLevel(record);
  }
  if (showUI) ShowObjectivePopUpAndBanner(settings.difficulty, headingType, customHeading);
}

// ---- presentation ----

void ObjectiveManager::ShowObjectivePopUpAndBanner(Difficulty, Heading, const std::string&) {
  // The pop-up and banner behaviours arrive with the objective presentation; until then
  // only the pop-up's hide tweens are started, which is harmless without a pop-up.
  engine::Tweens::Play(OBJECTIVE_POPUP_HIDEWITHDELAY);
}

void ObjectiveManager::HideObjectiveBanner() { engine::Tweens::Play(OBJECTIVE_BANNER_HIDE); }

}  // namespace Larkspur::Objective
