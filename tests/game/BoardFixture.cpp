/*
 * Builds a small ring board for tests, with templates and assets placed in the data caches under
 * the paths that the game objects refer to. The constructor sets up tags and layers first, then
 * the types, the level setting and the assets, and finally creates and wires the scene. After that
 * a test adds rings with Place, which queues their colours, and calls Settle to step a frame,
 * apply the colours and rescan the grid. Colours are matched by position across the enum, the
 * colour table and the material list, so these must keep the same order.
 */
#include "tests/game/BoardFixture.h"

#include "engine/data/DataSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/platform/Settings.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameTypes.h"
#include "game/puzzle/RedBlock.h"
#include "game/puzzle/RingTags.h"

namespace game_test {

using engine::GameObject;
using engine::Vector3;

namespace {
// SetUpAssets pairs entry i with rgb[i] and stores the material at index i, while Material()
// indexes by enum value. A new order here has to be made in the enum and in rgb too.
const Colour kColours[] = {Colour::Red, Colour::Blue, Colour::Green, Colour::Orange};

// The collider is a child object, so its scale leaves the ring itself alone. It has to stay the
// first child, because Place finds it with GetChild(0), and it carries the same tag as the ring.
GameObject* MakeRingTemplate(const char* name, const char* tag, Vector3 colliderScale) {
  GameObject* ring = GameObject::CreateTemplate(name);
  ring->SetTag(tag);
  ring->AddComponent<engine::MeshRenderer>();
  ring->AddComponent<Ring>()->ringsData = engine::AssetRef<RingsData>(Board::RingsDataPath);
  GameObject* collider = GameObject::CreateTemplate("Collider");
  collider->transform().SetParent(&ring->transform(), false);
  collider->transform().SetLocalScale(colliderScale);
  collider->SetTag(tag);
  collider->SetLayer(engine::LayerMask::NameToLayer(RingTags::RingLayer));
  collider->AddComponent<engine::BoxCollider>();
  return ring;
}

// A later TemplateRef to the same path finds this object. Serving a path twice replaces the
// earlier template.
void Serve(const std::string& path, GameObject* templateObject) {
  engine::DataSystem::Current().templates()[path] = engine::Ref<GameObject>(templateObject);
}
}  // namespace

std::string Board::MaterialPath(Colour colour) {
  switch (colour) {
    case Colour::Red: return "materials/RingRed.json";
    case Colour::Blue: return "materials/RingBlue.json";
    case Colour::Green: return "materials/RingGreen.json";
    default: return "materials/RingOrange.json";
  }
}

// The order matters: SetUpAssets looks layers up by name, so SetUpProject has to name them first,
// and BuildScene refers to the paths that SetUpAssets has filled. The level is stored before the
// scene exists, so it is in place when the behaviours set themselves up on the first Step.
Board::Board(Options options) {
  SetUpProject();
  RegisterGameTypes();
  engine::Settings::SetInt(ScoreManager::LevelKey, options.level);
  SetUpAssets(options);
  world.scenes().CreateScene("Board");
  world.objects().BeginBatch();
  BuildScene(options);
  world.objects().EndBatch();
}

void Board::SetUpProject() {
  auto& project = world.project();
  for (const char* tag : {RingTags::BigRing, RingTags::SmallRing, RingTags::BigRingPlaced, RingTags::SmallRingPlaced,
                          RingTags::MovingRing, RingTags::PlaceHolders}) {
    // The project may already hold a tag, and the check keeps it from being added twice.
    if (!project.HasTag(tag)) project.AddTag(tag);
  }
  project.SetLayerName(8, RingTags::RingLayer);
  project.SetLayerName(9, RingTags::RedBlockLayer);
}

void Board::SetUpAssets(const Options& options) {
  auto& data = engine::DataSystem::Current();
  const engine::Color rgb[] = {{0.9f, 0.1f, 0.1f, 1}, {0.1f, 0.3f, 0.9f, 1}, {0.1f, 0.8f, 0.2f, 1}, {1, 0.5f, 0, 1}};
  for (int i = 0; i < 4; ++i) {
    auto m = std::make_shared<engine::Material>("Ring " + std::to_string(i), rgb[i]);
    materials_.push_back(m);
    data.dataAssets()[MaterialPath(kColours[i])] = m;
  }
  auto rings = std::make_shared<RingsData>();
  rings->red = engine::AssetRef<engine::Material>(MaterialPath(Colour::Red));
  rings->blue = engine::AssetRef<engine::Material>(MaterialPath(Colour::Blue));
  rings->green = engine::AssetRef<engine::Material>(MaterialPath(Colour::Green));
  rings->orange = engine::AssetRef<engine::Material>(MaterialPath(Colour::Orange));
  // AddShape serves each shape as a template and returns its path, which is what the list of piece
  // templates is made from.
  for (const auto& [name, cells] : options.shapes) rings->ringTemplates.emplace_back(AddShape(name, cells));
  data.dataAssets()[RingsDataPath] = rings;

  Serve(BigRingPath, MakeRingTemplate("Big Ring", RingTags::BigRing, BigColliderScale));
  Serve(SmallRingPath, MakeRingTemplate("Small Ring", RingTags::SmallRing, SmallColliderScale));
  Serve(RingParentPath, GameObject::CreateTemplate("Ring Parent"));
  GameObject* block = GameObject::CreateTemplate("Red Block");
  block->SetLayer(engine::LayerMask::NameToLayer(RingTags::RedBlockLayer));
  // Index 0 is the red material, so the loop above has to run first.
  block->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(materials_[0].get());
  block->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
  block->AddComponent<RedBlock>();
  Serve(RedBlockPath, block);
}

// The name becomes part of the path, "templates/shapes/<name>.json", so two shapes of the same
// name would share a path and the later one would win.
std::string Board::AddShape(const std::string& name, const std::vector<Vector3>& cells) {
  GameObject* shape = GameObject::CreateTemplate(name);
  for (const Vector3& c : cells) {
    GameObject* cell = GameObject::CreateTemplate("Cell");
    cell->transform().SetParent(&shape->transform(), false);
    cell->transform().SetLocalPosition(c);
  }
  std::string path = "templates/shapes/" + name + ".json";
  Serve(path, shape);
  return path;
}

void Board::BuildScene(const Options& options) {
  store = GameObject::Create("Score")->AddComponent<ScoreManager>();
  objectives = GameObject::Create("Objectives")->AddComponent<Larkspur::Objective::ObjectiveManager>();
  ground = GameObject::Create("Ground");
  // Cell() repeats this centre as constants; move both together.
  ground->transform().SetPosition(Vector3(-0.5f, 6.5f, 0.0f));
  ground->transform().SetLocalScale(options.groundScale);
  ground->AddComponent<engine::MeshRenderer>();
  GameObject* reference = GameObject::Create("Reference Ring");
  GameObject* blocks = GameObject::Create("Red Blocks");
  allRings = GameObject::Create("All Rings");
  waiting = GameObject::Create("Newly Spawned Rings");
  GameObject* slots = GameObject::Create("Slots");
  slot1 = GameObject::Create("Slot 1");
  slot2 = GameObject::Create("Slot 2");
  slot3 = GameObject::Create("Slot 3");
  for (auto* s : {slot1.Get(), slot2.Get(), slot3.Get()}) s->transform().SetParent(&slots->transform(), false);
  // The slots are 2.5 apart and centred on the board's x of -0.5.
  slot1->transform().SetPosition(Vector3(-3.0f, 1.0f, -1.0f));
  slot2->transform().SetPosition(Vector3(-0.5f, 1.0f, -1.0f));
  slot3->transform().SetPosition(Vector3(2.0f, 1.0f, -1.0f));
  matchDetector = GameObject::Create("Match Detector")->AddComponent<MatchDetector>();
  points = GameObject::Create("Points")->AddComponent<PointsManager>();
  grid = GameObject::Create("Grid")->AddComponent<Grid>();
  grid->ground = ground.Get();
  grid->ring = reference;
  grid->redBlock = engine::TemplateRef(RedBlockPath);
  grid->redBlocksParent = blocks;
  matchDetector->grid = grid.Get();
  // Without a generator its reference stays empty and the grid isn't linked to one, but the slots
  // and the waiting holder exist either way.
  if (!options.withGenerator) return;
  generator = GameObject::Create("Generator")->AddComponent<RandomRingGenerator>();
  generator->grid = grid.Get();
  generator->ringParent = engine::TemplateRef(RingParentPath);
  generator->allRings = allRings.Get();
  generator->newlySpawnedRings = waiting.Get();
  generator->slot1 = slot1.Get();
  generator->slot2 = slot2.Get();
  generator->slot3 = slot3.Get();
  generator->ringsData = engine::AssetRef<RingsData>(RingsDataPath);
  generator->bigRing = engine::TemplateRef(BigRingPath);
  generator->smallRing = engine::TemplateRef(SmallRingPath);
  generator->ringSpawnTime = 0.5f;
  // The link runs both ways: the generator was given the grid above, and the grid gets the
  // generator here.
  grid->randomRingGenerator = generator.Get();
}

// Half the board is subtracted from the centre, then half a cell added to reach the middle of the
// first one. On an 8 x 8 grid, cell (0, 0) is x = -0.5 - 4 + 0.5 = -4 and y = 6.5 - 4 + 0.5 = 3.
// The size is read from the grid, which must have its dimensions by then.
Vector3 Board::Cell(int column, int row) const {
  float columns = grid->xDimension;
  float rows = grid->yDimension;
  return {-0.5f - columns / 2.0f + 0.5f + static_cast<float>(column), 6.5f - rows / 2.0f + 0.5f + static_cast<float>(row),
          -1.0f};
}

Ring* Board::Place(Kind kind, Colour colour, int column, int row) {
  GameObject* prefab = engine::TemplateRef(kind == Kind::Big ? BigRingPath : SmallRingPath).get();
  GameObject* made = engine::Object::Instantiate(*prefab, Cell(column, row), engine::Quaternion::identity(),
                                                 &allRings->transform());
  const char* tag = kind == Kind::Big ? RingTags::BigRingPlaced : RingTags::SmallRingPlaced;
  made->SetTag(tag);
  // The template gives ring and collider the tag of a free ring, so both have to be changed to the
  // placed one.
  made->transform().GetChild(0)->gameObject().SetTag(tag);
  Ring* ring = made->GetComponent<Ring>();
  pending_.push_back({ring, colour});
  return ring;
}

// The step comes first because colours are applied after a ring's first frame. A ring destroyed
// during that step has an empty reference and is skipped. Clearing the queue keeps a second call
// from colouring the same rings again, and the rescan comes last so that it sees the coloured
// rings.
void Board::Settle() {
  Step(1);
  for (auto& p : pending_) {
    if (p.ring) p.ring->SetRingMaterial(engine::AssetRef<engine::Material>(MaterialPath(p.colour)));
  }
  pending_.clear();
  grid->CheckAvailablePositions();
}

const engine::Material& Board::Material(Colour colour) const {
  return *materials_[static_cast<size_t>(colour)];
}

}  // namespace game_test
