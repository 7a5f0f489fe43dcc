/*
 * Gathers the rings on the occupied cells, runs FindMatches on each, and rescans the grid shortly
 * afterwards. The cells come from the occupied lists that Grid filled in its last
 * CheckAvailablePositions, so a ring placed since then is not seen unless it shares a listed cell.
 */
#include "game/puzzle/MatchDetector.h"

#include "engine/physics/Collider.h"
#include "game/puzzle/Grid.h"
#include "game/puzzle/Ring.h"
#include "game/puzzle/RingTags.h"

void MatchDetector::Reflect(engine::Reflector<MatchDetector>& r) {
  r.Field("grid", &MatchDetector::grid);
  r.Method("CheckForMatches", &MatchDetector::CheckForMatches);
}

void MatchDetector::Remove(Ring* ring) {
  for (auto it = allRings.begin(); it != allRings.end(); ++it) {
    if (it->Get() == ring) {
      allRings.erase(it);
      return;
    }
  }
}

void MatchDetector::CheckForMatches() {
  if (!grid) return;
  std::vector<engine::Ref<Ring>> rings;
  auto collect = [&rings](const std::vector<engine::Vector3>& cells) {
    for (const engine::Vector3& p : cells) {
      for (engine::Collider* c : Grid::OverlapCell(p, RingTags::RingLayer)) {
        engine::Transform* owner = c->transform().parent();
        if (Ring* r = owner ? owner->gameObject().GetComponent<Ring>() : nullptr) rings.emplace_back(r);
      }
    }
  };
  // Copies: the search may rescan the board while it runs.
  std::vector<engine::Vector3> big = grid->bigOccupiedPositions;
  std::vector<engine::Vector3> small = grid->smallOccupiedPositions;
  collect(big);
  collect(small);
  for (const engine::Ref<Ring>& r : rings) {
    // An earlier search may have removed this ring; the Ref then tests false.
    if (!r) continue;
    // A fresh group per ring keeps one search's results out of the next.
    std::vector<Ring*> group;
    r->FindMatches(group, true);
  }
  StartCoroutine(CheckAvailablePositionsWithDelay(0.2f));
}

engine::Routine MatchDetector::CheckAvailablePositionsWithDelay(float waitTime) {
  co_await engine::WaitForSeconds(waitTime);
  // The grid may be gone after the wait, so it is tested again.
  if (grid) grid->CheckAvailablePositions();
}
