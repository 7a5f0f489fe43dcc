/*
 * Floods out from one ring to its same-coloured neighbours, cuts that group down to straight runs
 * across three or more cells, and shrinks and destroys the rings in them. FindMatches collects,
 * GetRingsInALine filters, and MatchAllConnectedRings starts a removal coroutine on each ring.
 * That coroutine ends in Destroy, and OnDestroy then empties the red blocks on the cell and pays
 * out if the ring was placed. Awake must run before Start, which registers the ring with the
 * detector Awake looked up. Matching and payout both compare material colours, so a ring's colour
 * is its identity here.
 */
#include "game/puzzle/Ring.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/flow/ScoreManager.h"
#include "game/objective/ObjectiveManager.h"
#include "game/puzzle/Grid.h"
#include "game/puzzle/MatchDetector.h"
#include "game/puzzle/PointsManager.h"
#include "game/puzzle/RedBlock.h"
#include "game/puzzle/RingTags.h"
#include "game/runner/CameraController.h"

using engine::Vector2;
using engine::Vector3;
using Larkspur::Objective::ObjectiveEnum;
using Larkspur::Objective::ObjectiveManager;

namespace {
bool Has(const std::vector<Ring*>& list, const Ring* r) { return std::find(list.begin(), list.end(), r) != list.end(); }
}  // namespace

void Ring::Reflect(engine::Reflector<Ring>& r) {
  r.Field("ringsData", &Ring::ringsData);
  r.Field("meshRenderer", &Ring::meshRenderer);
  r.Method("SetMaterial", &Ring::SetMaterial);
}

void Ring::Awake() {
  matchDetector = FindObjectOfType<MatchDetector>();
  pointsManager = FindObjectOfType<PointsManager>();
  grid = FindObjectOfType<Grid>();
}

// Levels 1 and 2 keep the material the ring already has and leave its group's tag alone. On other
// levels the ring takes a random colour and its parent is tagged as moving for one second.
void Ring::Start() {
  if (matchDetector) matchDetector->allRings.push_back(this);
  FindRenderer();
  int level = ScoreManager::Level();
  if (level == 1 || level == 2) return;
  SetMaterial();
  if (engine::Transform* group = transform().parent()) group->gameObject().SetTag(RingTags::MovingRing);
  StartCoroutine(ChangeRingTagsRoutine(1.0f));
}

void Ring::FindRenderer() {
  if (meshRenderer) return;
  meshRenderer = GetComponent<engine::MeshRenderer>();
  if (!meshRenderer) meshRenderer = GetComponentInChildren<engine::MeshRenderer>(true);
}

// Being const, this cannot cache the renderer as FindRenderer does, so it searches the children
// again while the reference is empty.
engine::Color Ring::color() const {
  engine::MeshRenderer* renderer = meshRenderer.Get();
  if (!renderer) renderer = GetComponentInChildren<engine::MeshRenderer>(true);
  const engine::Material* m = renderer ? renderer->sharedMaterial() : nullptr;
  return m ? m->color() : engine::Color::clear();
}

void Ring::SetRingMaterial(const engine::AssetRef<engine::Material>& material) {
  FindRenderer();
  if (meshRenderer && material) meshRenderer->SetSharedMaterial(material.get());
}

// A draw of 1 gives red, 2 gives blue and anything else green. Without ringsData the present
// material stays.
void Ring::SetMaterial() {
  const RingsData* data = ringsData.get();
  if (!data) return;
  switch (engine::Random::Range(1, 4)) {
    case 1: SetRingMaterial(data->red); break;
    case 2: SetRingMaterial(data->blue); break;
    default: SetRingMaterial(data->green); break;
  }
}

// Depth-first search in which connectedRings is both the result and the visited set, so the
// recursion ends once no new ring of this colour touches the group. Pass firstRing as true only
// from outside: the inner calls just collect, and the outermost one looks for lines when the whole
// group is known.
void Ring::FindMatches(std::vector<Ring*>& connectedRings, bool firstRing) {
  if (!Has(connectedRings, this)) connectedRings.push_back(this);
  engine::Color own = color();
  const Vector3 offsets[] = {Vector3(0, 1, 0), Vector3(0, -1, 0), Vector3(-1, 0, 0), Vector3(1, 0, 0)};
  for (const Vector3& offset : offsets) {
    for (engine::Collider* c : Grid::OverlapCell(transform().position() + offset, RingTags::RingLayer)) {
      // The Ring is expected on the parent of the collider's object; a collider without such a
      // parent is skipped.
      engine::Transform* owner = c->transform().parent();
      Ring* neighbour = owner ? owner->gameObject().GetComponent<Ring>() : nullptr;
      if (!neighbour || Has(connectedRings, neighbour) || !(neighbour->color() == own)) continue;
      connectedRings.push_back(neighbour);
      neighbour->FindMatches(connectedRings, false);
    }
  }
  if (!firstRing) return;
  // Being connected is not enough: three rings in an L shape form one group but no line, so
  // nothing is removed.
  std::vector<Ring*> line = GetRingsInALine(connectedRings);
  if (line.size() >= 3) MatchAllConnectedRings(line);
}

void Ring::MatchAllConnectedRings(const std::vector<Ring*>& connectedRings) {
  for (Ring* r : connectedRings) r->StartCoroutine(r->DestroyRingWithDelayRoutine(0.0f));
}

// With waitTime 0 the ring shrinks for 0.25 s, leaves the detector, and 0.1 s later the grid is
// rechecked, OnMatched fires and the object is destroyed.
engine::Routine Ring::DestroyRingWithDelayRoutine(float waitTime) {
  engine::Tweens::Scale(transform(), Vector3::zero(), 0.25f).SetEase(engine::Ease::InBack).SetDelay(waitTime);
  co_await engine::WaitForSeconds(waitTime + 0.25f);
  if (matchDetector) matchDetector->Remove(this);
  co_await engine::WaitForSeconds(0.1f);
  if (grid) grid->CheckAvailablePositions();
  OnMatched.Invoke();
  // A second removal started in the same frame must not destroy twice.
  if (!gameObject().IsDestroyPending()) Destroy(&gameObject());
}

// Counts cells rather than rings, so rings at (0,0), (0,0) and (1,0) give 2. The comparison is
// exact and ignores z, so rings sharing a cell must have identical x and y.
int Ring::UniquePositionsCount(const std::vector<Ring*>& rings) {
  std::vector<Vector2> seen;
  for (const Ring* r : rings) {
    Vector3 p = r->transform().position();
    bool found = false;
    for (const Vector2& s : seen) found = found || (s.x == p.x && s.y == p.y);
    if (!found) seen.emplace_back(p.x, p.y);
  }
  return static_cast<int>(seen.size());
}

std::vector<Ring*> Ring::GetRingsByGridPosition(const std::vector<Ring*>& rings, Vector2 gridPosition) const {
  std::vector<Ring*> out;
  float xDim = grid ? grid->xDimension : 0.0f;
  float yDim = grid ? grid->yDimension : 0.0f;
  for (Ring* r : rings) {
    Vector3 p = r->transform().position();
    Vector2 cell = Grid::GetGridPosition(Vector2(p.x, p.y), xDim, yDim);
    // The squared limit of 1e-10 allows a distance of about 0.00001 between cell coordinates,
    // enough to absorb rounding.
    if ((cell - gridPosition).sqrMagnitude() < 1e-10f) out.push_back(r);
  }
  return out;
}

// Scans each row, then each column, of the grid for unbroken runs over at least three cells.
// Without a grid both dimensions are 0, the loops do not run and the result is empty.
std::vector<Ring*> Ring::GetRingsInALine(const std::vector<Ring*>& rings) const {
  std::vector<Ring*> result;
  std::vector<Ring*> run;
  float xDim = grid ? grid->xDimension : 0.0f;
  float yDim = grid ? grid->yDimension : 0.0f;
  auto visit = [&](int x, int y) {
    std::vector<Ring*> here = GetRingsByGridPosition(rings, Vector2(static_cast<float>(x), static_cast<float>(y)));
    // An empty cell breaks the run. With rings at x = 0, 1 and 3, the run is cleared at 2 and
    // never reaches three cells.
    if (here.empty()) run.clear();
    for (Ring* r : here) {
      run.push_back(r);
      if (UniquePositionsCount(run) < 3) continue;
      // On reaching the third cell this adds the two earlier cells' rings as well; on a fourth it
      // adds just the new one. The duplicate check also keeps a ring that lies in both a row and a
      // column from being listed twice.
      for (Ring* member : run) {
        if (!Has(result, member)) result.push_back(member);
      }
    }
  };
  for (int y = 0; static_cast<float>(y) < yDim; ++y) {
    run.clear();
    for (int x = 0; static_cast<float>(x) < xDim; ++x) visit(x, y);
  }
  for (int x = 0; static_cast<float>(x) < xDim; ++x) {
    run.clear();
    for (int y = 0; static_cast<float>(y) < yDim; ++y) visit(x, y);
  }
  return result;
}

engine::Routine Ring::ChangeRingTagsRoutine(float waitTime) {
  co_await engine::WaitForSeconds(waitTime);
  // The parent is read after the wait, so the tag is cleared on whichever group holds the ring by
  // then.
  if (engine::Transform* group = transform().parent()) group->gameObject().SetTag(RingTags::Untagged);
}

void Ring::OnDestroy() {
  // When the scene itself is unloading, the ring must not score or touch the grid and other
  // objects.
  if (!gameObject().scene().isLoaded()) return;
  // Set before the grid check below, so that code reached from there can already tell this ring is
  // going away.
  beingDestroyed_ = true;
  for (engine::Collider* c : Grid::OverlapCell(transform().position(), RingTags::RedBlockLayer)) {
    if (RedBlock* block = c->gameObject().GetComponent<RedBlock>()) block->ringsPlacedOnTheGrid.clear();
  }
  if (CompareTag(RingTags::BigRingPlaced) || CompareTag(RingTags::SmallRingPlaced)) PayOut();
  if (grid) grid->CheckAvailablePositions();
  OnRingDestroyed.Invoke();
}

// Matches the ring's colour against red, green and blue in that order; any other colour earns
// nothing. A match adds one to that colour's tally and objective, and 100 to both the score
// objective and the score.
void Ring::PayOut() {
  const RingsData* data = ringsData.get();
  if (!data) return;
  engine::Color own = color();
  ObjectiveEnum kind = ObjectiveEnum::Score;
  int PointsManager::*tally = nullptr;
  if (data->red && own == data->red->color()) {
    kind = ObjectiveEnum::CollectRed;
    tally = &PointsManager::numberOfRedTilesDestroyed;
  } else if (data->green && own == data->green->color()) {
    kind = ObjectiveEnum::CollectGreen;
    tally = &PointsManager::numberOfGreenTilesDestroyed;
  } else if (data->blue && own == data->blue->color()) {
    kind = ObjectiveEnum::CollectBlue;
    tally = &PointsManager::numberOfBlueTilesDestroyed;
  } else {
    return;
  }
  if (pointsManager) (pointsManager.Get()->*tally) += 1;
  // Stays at zero when there is no camera rig or main camera; progress is still reported.
  Vector3 screen = Vector3::zero();
  CameraController* rig = CameraController::Instance();
  if (rig && rig->mainCamera) screen = rig->mainCamera->WorldToScreenPoint(transform().position());
  ObjectiveManager::AddProgress(kind, 1, Vector2(screen.x, screen.y));
  ObjectiveManager::AddProgress(ObjectiveEnum::Score, 100);
  ScoreManager::SetScore(ScoreManager::Score() + 100);
}
