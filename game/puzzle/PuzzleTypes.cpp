/*
 * Registers the puzzle's asset and component types under string names, then the reset functions
 * for static state. A type's registered name is what scene data refers to, so it must stay in step
 * with that data even if the class is renamed.
 */
#include "game/puzzle/PuzzleTypes.h"

#include "engine/core/Statics.h"
#include "engine/data/Reflector.h"
#include "game/puzzle/Cursor.h"
#include "game/puzzle/FakeUsernames.h"
#include "game/puzzle/Grid.h"
#include "game/puzzle/MatchDetector.h"
#include "game/puzzle/PlaceHolder.h"
#include "game/puzzle/PointsManager.h"
#include "game/puzzle/PointsScript.h"
#include "game/puzzle/RandomRingGenerator.h"
#include "game/puzzle/RedBlock.h"
#include "game/puzzle/Ring.h"
#include "game/puzzle/RingsData.h"

void RegisterPuzzleTypes() {
  using engine::Reflection;
  Reflection::RegisterAsset<RingsData>("RingsData");
  Reflection::RegisterComponent<Grid>("Grid");
  Reflection::RegisterComponent<Ring>("Ring");
  Reflection::RegisterComponent<MatchDetector>("MatchDetector");
  Reflection::RegisterComponent<RandomRingGenerator>("RandomRingGenerator");
  Reflection::RegisterComponent<PointsManager>("PointsManager");
  Reflection::RegisterComponent<PointsScript>("PointsScript");
  Reflection::RegisterComponent<Cursor>("Cursor");
  Reflection::RegisterComponent<FakeUsernames>("FakeUsernames");
  Reflection::RegisterComponent<RedBlock>("RedBlock");
  Reflection::RegisterComponent<PlaceHolder>("PlaceHolder");
  // Grid and RandomRingGenerator each hold a static instance reference, which outlives a single
  // object; these functions set it back to null.
  engine::Statics::Register("Grid", &Grid::ResetStatics);
  engine::Statics::Register("RandomRingGenerator", &RandomRingGenerator::ResetStatics);
}
