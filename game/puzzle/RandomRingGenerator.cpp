/*
 * Creates the pieces the player places. On levels 1 and 2 Start builds a fixed board and fixed
 * pieces; on higher levels Grid's Start calls GenerateRing instead. Each random piece is checked a
 * moment later, and a piece that repeats a colour three times or fits nowhere is destroyed and
 * replaced through another GenerateRing call, up to a limit. MoveRings then slides the waiting
 * pieces from their spawn point to the slots. Grid's lists must be filled for the fit check to
 * find room.
 */
#include "game/puzzle/RandomRingGenerator.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/flow/ScoreManager.h"
#include "game/puzzle/Grid.h"
#include "game/puzzle/Ring.h"
#include "game/puzzle/RingTags.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

engine::Ref<RandomRingGenerator> RandomRingGenerator::instance_;

void RandomRingGenerator::ResetStatics() { instance_ = nullptr; }

void RandomRingGenerator::Reflect(engine::Reflector<RandomRingGenerator>& r) {
  r.Field("grid", &RandomRingGenerator::grid);
  r.Field("ringParent", &RandomRingGenerator::ringParent);
  r.Field("allRings", &RandomRingGenerator::allRings);
  r.Field("newlySpawnedRings", &RandomRingGenerator::newlySpawnedRings);
  r.Field("slot1", &RandomRingGenerator::slot1);
  r.Field("slot2", &RandomRingGenerator::slot2);
  r.Field("slot3", &RandomRingGenerator::slot3);
  r.Field("ringsData", &RandomRingGenerator::ringsData);
  r.Field("bigRing", &RandomRingGenerator::bigRing);
  r.Field("smallRing", &RandomRingGenerator::smallRing);
  r.Field("ringSpawnTime", &RandomRingGenerator::ringSpawnTime);
  r.Method("GenerateRing", &RandomRingGenerator::GenerateRing);
  r.Method("MoveRings", &RandomRingGenerator::MoveRings);
}

void RandomRingGenerator::Awake() { instance_ = this; }

void RandomRingGenerator::OnDestroy() {
  if (instance_.Get() == this) instance_ = nullptr;
}

void RandomRingGenerator::Start() {
  int level = ScoreManager::Level();
  if (level == 1) BuildLevel1();
  if (level == 2) BuildLevel2();
}

// ---- pieces ----

GameObject* RandomRingGenerator::MakeGroup(engine::Transform* parent) {
  GameObject* prefab = ringParent.get();
  GameObject* group = prefab ? Instantiate(*prefab) : GameObject::Create("Ring Parent");
  if (group) group->transform().SetParent(parent, true);
  return group;
}

Ring* RandomRingGenerator::MakeRing(const engine::TemplateRef& kind, Vector3 position, GameObject& group) {
  GameObject* prefab = kind.get();
  if (!prefab) return nullptr;
  GameObject* made = Instantiate(*prefab, position, engine::Quaternion::identity(), &group.transform());
  // The result is null if the prefab is missing or its root has no Ring, so callers that use it
  // test it first.
  return made ? made->GetComponent<Ring>() : nullptr;
}

// Forgets groups that no longer exist, then finds the group's counter or adds one at 0. The
// returned reference points into the vector and is valid only until the next call, which may erase
// or append entries.
int& RandomRingGenerator::ReplacementsOf(const GameObject* group) {
  std::erase_if(replacements_, [](const auto& entry) { return !entry.first; });
  for (auto& entry : replacements_) {
    if (entry.first.Get() == group) return entry.second;
  }
  replacements_.emplace_back(const_cast<GameObject*>(group), 0);
  return replacements_.back().second;
}

void RandomRingGenerator::GenerateRing(int numberOfRings) {
  const RingsData* data = ringsData.get();
  if (!data || data->ringTemplates.empty() || !newlySpawnedRings) return;
  // Takes over the count left by a rejected piece and resets it, so that the next ordinary call
  // starts from 0.
  int replacementCount = nextReplacementCount_;
  nextReplacementCount_ = 0;
  for (int n = 0; n < numberOfRings; ++n) {
    if (grid) grid->CheckAvailablePositions();
    int pick = engine::Random::Range(0, static_cast<int>(data->ringTemplates.size()));
    GameObject* shape = data->ringTemplates[static_cast<size_t>(pick)].get();
    if (!shape) continue;
    GameObject* group = MakeGroup(&newlySpawnedRings->transform());
    if (!group) continue;
    for (engine::Transform* cell : shape->transform().children()) {
      Vector3 at = cell->position();
      // 1 makes a big ring, 2 a small one and 3 both in the same cell.
      int kind = engine::Random::Range(1, 4);
      if (kind == 1 || kind == 3) MakeRing(bigRing, at, *group);
      if (kind == 2 || kind == 3) MakeRing(smallRing, at, *group);
    }
    // Moved only after the rings are attached, so the whole piece shifts 20 units to the right and
    // its rings keep their local positions.
    group->transform().SetPosition(group->transform().position() + Vector3(20.0f, 0.0f, 0.0f));
    ReplacementsOf(group) = replacementCount;
    StartCoroutine(DoesGeneratedRingHave3MatchesWithDelay(0.01f, group));
  }
  // The slide waits longer than the 0.01 second check, so a piece rejected at once is normally
  // replaced before it moves.
  StartCoroutine(MoveRingsWithDelay(0.5f));
}

// Tries each cell as the piece's origin and adds the local ring positions to it; every big ring
// must land on a free big cell and every small ring on a free small cell. A ring at local (1, 0,
// 0) with origin (-1, 0, 0) needs (0, 0, 0) to be free. Rotations are not tried, and without a
// grid nothing fits.
bool RandomRingGenerator::CheckIfRingFits(const GameObject& ring) const {
  if (!grid) return false;
  std::vector<Vector3> bigCells;
  std::vector<Vector3> smallCells;
  for (engine::Transform* child : ring.transform().children()) {
    if (child->gameObject().CompareTag(RingTags::BigRing)) bigCells.push_back(child->localPosition());
    if (child->gameObject().CompareTag(RingTags::SmallRing)) smallCells.push_back(child->localPosition());
  }
  auto allFree = [](const std::vector<Vector3>& cells, Vector3 origin, const std::vector<Vector3>& free) {
    for (const Vector3& c : cells) {
      if (!Grid::Contains(free, origin + c)) return false;
    }
    return true;
  };
  for (const Vector3& g : grid->gridPositions) {
    if (allFree(bigCells, g, grid->bigAvailablePositions) && allFree(smallCells, g, grid->smallAvailablePositions)) {
      return true;
    }
  }
  return false;
}

engine::Routine RandomRingGenerator::DoesGeneratedRingHave3MatchesWithDelay(float waitTime,
                                                                            engine::Ref<GameObject> group) {
  co_await engine::WaitForSeconds(waitTime);
  if (group) DoesGeneratedRingHave3Matches(group.Get());
}

void RandomRingGenerator::DoesGeneratedRingHave3Matches(GameObject* parent) {
  const RingsData* data = ringsData.get();
  if (!parent || !data) return;
  int red = 0, blue = 0, green = 0;
  for (Ring* r : parent->GetComponentsInChildren<Ring>(true)) {
    engine::Color c = r->color();
    if (data->red && c == data->red->color()) ++red;
    else if (data->blue && c == data->blue->color()) ++blue;
    else if (data->green && c == data->green->color()) ++green;
  }
  // Big and small rings count together, so one big and two small red rings already reject the
  // piece.
  bool colourRepeated = red >= 3 || blue >= 3 || green >= 3;
  bool fits = CheckIfRingFits(*parent);
  if (fits && !colourRepeated) return;
  int& replaced = ReplacementsOf(parent);
  // When no piece seems to fit the board, stop replacing after a bounded number of tries
  // and offer the piece: the fit warnings mark it and the losing check can end the round.
  // A repeated colour is always replaced; redrawing fixes it sooner or later.
  if (!colourRepeated && replaced >= MaxReplacements) {
    engine::Log::Warning("RandomRingGenerator: no piece fits the board after " + std::to_string(MaxReplacements) +
                 " replacements; offering one that does not fit");
    return;
  }
  // The colour rule gives up as well, at 4 * 12 = 48 replacements, so the chain ends even if the
  // draws keep repeating.
  if (colourRepeated && replaced >= 4 * MaxReplacements) {
    engine::Log::Warning("RandomRingGenerator: every drawn piece repeats a colour; offering one that does");
    return;
  }
  // The count is copied out first, because GenerateRing calls ReplacementsOf and can invalidate
  // the reference.
  nextReplacementCount_ = replaced + 1;
  Destroy(parent);
  GenerateRing(1);
}

// ---- slot layout ----

Vector3 RandomRingGenerator::GetRingCenter(const GameObject& group) const {
  // Half of the largest x and y is the centre only if the lowest ring sits at 0: positions 0, 1
  // and 2 give 1. A group without children gives 0.
  float maxX = 0.0f, maxY = 0.0f;
  bool any = false;
  for (engine::Transform* child : group.transform().children()) {
    Vector3 p = child->localPosition();
    maxX = any ? std::max(maxX, p.x) : p.x;
    maxY = any ? std::max(maxY, p.y) : p.y;
    any = true;
  }
  return {maxX / 2.0f, maxY / 2.0f, transform().position().z};
}

// The span plus 1 counts cells: x from 0 to 2 gives 3. A group without children measures 1 by 1.
Vector2 RandomRingGenerator::GetRingDimensions(const GameObject& group) const {
  float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
  bool any = false;
  for (engine::Transform* child : group.transform().children()) {
    Vector3 p = child->localPosition();
    minX = any ? std::min(minX, p.x) : p.x;
    maxX = any ? std::max(maxX, p.x) : p.x;
    minY = any ? std::min(minY, p.y) : p.y;
    maxY = any ? std::max(maxY, p.y) : p.y;
    any = true;
  }
  return {std::abs(maxX - minX) + 1.0f, std::abs(maxY - minY) + 1.0f};
}

namespace {
// Makes up for the 0.6 scale set in MoveRings. Two cells at 0 and 1 have their centre at 0.5, but
// scaled it lies at 0.3, so 0.2 is added back; three cells give 1 against 0.6, hence 0.4.
float SlotCorrection(float cells) {
  if (cells == 1.0f) return 0.0f;
  if (cells == 2.0f) return 0.2f;
  return 0.4f;
}
}  // namespace

void RandomRingGenerator::MoveRings() {
  if (!newlySpawnedRings || !slot1) return;
  float columns = grid ? grid->xDimension : 0.0f;
  Vector3 anchor = slot1->transform().position();
  const auto& waiting = newlySpawnedRings->transform().children();
  for (size_t i = 0; i < waiting.size(); ++i) {
    engine::Transform& group = *waiting[i];
    engine::Tweens::Scale(group, Vector3(0.6f, 0.6f, 1.0f), 0.1f).SetEase(engine::Ease::Linear);
    ringCenter = GetRingCenter(group.gameObject());
    ringDimension = GetRingDimensions(group.gameObject());
    // The child index picks the slot, each half a board width further right: with 6 columns the
    // offsets from slot1 are 0, 3 and 6, the same spacing PlaceHolder uses.
    float x = anchor.x + columns * static_cast<float>(i) * 0.5f - ringCenter.x + SlotCorrection(ringDimension.x);
    float y = anchor.y - ringCenter.y + SlotCorrection(ringDimension.y);
    engine::Tweens::MoveX(group, x, ringSpawnTime).SetEase(engine::Ease::Linear);
    engine::Tweens::MoveY(group, y, ringSpawnTime).SetEase(engine::Ease::Linear);
  }
}

engine::Routine RandomRingGenerator::MoveRingsWithDelay(float waitTime) {
  co_await engine::WaitForSeconds(waitTime);
  MoveRings();
}

// ---- tutorial boards ----

void RandomRingGenerator::PlacePreset(const engine::TemplateRef& kind, const char* tag, float x,
                                      const engine::AssetRef<engine::Material>& colour) {
  GameObject* prefab = kind.get();
  if (!prefab || !allRings) return;
  GameObject* made = Instantiate(*prefab, Vector3(x, 6.5f, -1.0f), engine::Quaternion::identity(), &allRings->transform());
  if (!made) return;
  made->SetTag(tag);
  // Both objects need the tag: Grid reads it from the ring and RedBlock from the object that
  // carries the collider.
  if (made->transform().childCount() > 0) made->transform().GetChild(0)->gameObject().SetTag(tag);
  if (Ring* r = made->GetComponent<Ring>()) r->SetRingMaterial(colour);
}

GameObject* RandomRingGenerator::MakeTutorialPiece() {
  // Tutorial pieces go beside allRings, not under newlySpawnedRings, whose children MoveRings
  // arranges.
  engine::Transform* holder = allRings ? allRings->transform().parent() : nullptr;
  return MakeGroup(holder);
}

void RandomRingGenerator::SlideTutorialRing(Ring& ring, Vector2 target) {
  engine::Tweens::MoveX(ring.transform(), target.x, 0.5f).SetEase(engine::Ease::Linear);
  engine::Tweens::MoveY(ring.transform(), target.y, 0.5f).SetEase(engine::Ease::Linear);
  // A larger touch area for the player's first rings.
  if (ring.transform().childCount() > 0) ring.transform().GetChild(0)->SetLocalScale(Vector3(2.0f, 2.0f, 0.1f));
}

// The preset red rings at -1.5 and 0.5 leave a gap at -0.5 for the one red ring the player gets.
void RandomRingGenerator::BuildLevel1() {
  const RingsData* data = ringsData.get();
  if (!data) return;
  PlacePreset(bigRing, RingTags::BigRingPlaced, -1.5f, data->red);
  PlacePreset(bigRing, RingTags::BigRingPlaced, 0.5f, data->red);
  if (GameObject* group = MakeTutorialPiece()) {
    if (Ring* r = MakeRing(bigRing, Vector3(20, 0, 0), *group)) {
      Vector3 s = slot3 ? slot3->transform().position() : Vector3::zero();
      SlideTutorialRing(*r, Vector2(s.x, s.y));
      r->SetRingMaterial(data->red);
    }
  }
  OnGenerateTutorialRings.Invoke();
}

// The presets leave x = -1 free for a big ring and x = 0 free for a small one. The player gets a
// small red ring and a pair of blue rings, one big and one small.
void RandomRingGenerator::BuildLevel2() {
  const RingsData* data = ringsData.get();
  if (!data) return;
  PlacePreset(bigRing, RingTags::BigRingPlaced, -2.0f, data->red);
  PlacePreset(smallRing, RingTags::SmallRingPlaced, -2.0f, data->red);
  PlacePreset(smallRing, RingTags::SmallRingPlaced, -1.0f, data->red);
  PlacePreset(bigRing, RingTags::BigRingPlaced, 0.0f, data->blue);
  PlacePreset(bigRing, RingTags::BigRingPlaced, 1.0f, data->blue);
  PlacePreset(smallRing, RingTags::SmallRingPlaced, 1.0f, data->red);
  Vector3 s2 = slot2 ? slot2->transform().position() : Vector3::zero();
  Vector3 s3 = slot3 ? slot3->transform().position() : Vector3::zero();
  if (GameObject* first = MakeTutorialPiece()) {
    if (Ring* r = MakeRing(smallRing, Vector3(20, 0, 0), *first)) {
      SlideTutorialRing(*r, Vector2(s2.x, s2.y));
      r->SetRingMaterial(data->red);
    }
  }
  if (GameObject* second = MakeTutorialPiece()) {
    if (Ring* big = MakeRing(bigRing, Vector3(20, 0, 0), *second)) {
      // The pair stays one unit apart, centred on slot3: a slot at x = 1 gives 0.5 and 1.5.
      SlideTutorialRing(*big, Vector2(s3.x - 0.5f, s3.y));
      big->SetRingMaterial(data->blue);
    }
    if (Ring* small = MakeRing(smallRing, Vector3(21, 0, 0), *second)) {
      SlideTutorialRing(*small, Vector2(s3.x + 0.5f, s3.y));
      small->SetRingMaterial(data->blue);
    }
  }
  OnGenerateTutorialRings.Invoke();
}
