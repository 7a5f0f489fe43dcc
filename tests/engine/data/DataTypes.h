/*
 * Declares an enum, plus records, an asset and behaviours whose static Reflect ties names in JSON
 * to members and methods. Members left out of Reflect, such as the call logs, take no part in
 * reading or writing. The behaviours note what is called on them, so a test can see how data
 * reached them and in which order hooks ran. RegisterTypes has to run before content that names
 * these types is loaded.
 */
#pragma once

// Reflected types shared by the scene-data tests and the scene-loader fuzz target.

#include <map>
#include <string>
#include <vector>

#include "engine/data/Reflector.h"

namespace datatest {

// Data uses the names given in RegisterTypes; a plain number such as 1 is refused. Pick logs the
// underlying number, so Star appears as 2 and reordering the values changes that log.
enum class Shape { Square, Round, Star };

struct Stats {
  int hp = 0;
  float speed = 0.0f;
  std::vector<std::string> labels;
  static void Reflect(engine::Reflector<Stats>& r) {
    r.Field("hp", &Stats::hp).Field("speed", &Stats::speed).Field("labels", &Stats::labels);
  }
  // Lets a test compare whole records, and vectors of them, in one step. The float is compared
  // exactly.
  bool operator==(const Stats&) const = default;
};

// A record holding one field of every value kind that needs no objects.
struct AllKinds {
  bool flag = false;
  int count = 0;
  // One byte wide, so 256 and -1 in data must be refused; a plain conversion would wrap them to 0
  // and 255.
  uint8_t small = 0;
  int64_t big = 0;
  float ratio = 0.0f;
  double precise = 0.0;
  std::string text;
  Shape shape = Shape::Square;
  engine::Vector2 v2;
  engine::Vector2Int v2i;
  engine::Vector3 v3;
  engine::Vector4 v4;
  // Data holds a rotation as three Euler angles, so tests compare it by angle and not for exact
  // equality.
  engine::Quaternion rotation = engine::Quaternion::identity();
  engine::Color color;
  engine::AnimationCurve curve;
  std::vector<int> numbers;
  std::vector<Shape> shapes;
  std::map<std::string, float> weights;
  Stats stats;
  std::vector<Stats> more;
  engine::TemplateRef prefab;
  // A new kind of value needs a member, a Field call here, a value in Filled and a comparison in
  // the round-trip test. Without the Field call the value comes back as its default.
  static void Reflect(engine::Reflector<AllKinds>& r) {
    r.Field("flag", &AllKinds::flag).Field("count", &AllKinds::count).Field("small", &AllKinds::small);
    r.Field("big", &AllKinds::big).Field("ratio", &AllKinds::ratio).Field("precise", &AllKinds::precise);
    r.Field("text", &AllKinds::text).Field("shape", &AllKinds::shape).Field("v2", &AllKinds::v2);
    r.Field("v2i", &AllKinds::v2i).Field("v3", &AllKinds::v3).Field("v4", &AllKinds::v4);
    r.Field("rotation", &AllKinds::rotation).Field("color", &AllKinds::color).Field("curve", &AllKinds::curve);
    r.Field("numbers", &AllKinds::numbers).Field("shapes", &AllKinds::shapes).Field("weights", &AllKinds::weights);
    r.Field("stats", &AllKinds::stats).Field("more", &AllKinds::more).Field("prefab", &AllKinds::prefab);
  }
};

class ShapeData : public engine::DataAsset {
 public:
  std::string title;
  Shape shape = Shape::Square;
  std::vector<Stats> levels;
  // Refers to the same asset type, so two files can point at each other; the cycle test is built
  // on this.
  engine::AssetRef<ShapeData> next;
  static void Reflect(engine::Reflector<ShapeData>& r) {
    r.Field("title", &ShapeData::title).Field("shape", &ShapeData::shape).Field("levels", &ShapeData::levels);
    r.Field("next", &ShapeData::next);
  }
};

// A base behaviour whose fields and methods its subclasses inherit through Base<>.
class Counter : public engine::Behaviour {
 public:
  int count = 0;
  std::vector<std::string> calls;
  void Add(int n) {
    count += n;
    calls.push_back("Add(" + std::to_string(n) + ")");
  }
  void Reset() {
    count = 0;
    calls.push_back("Reset()");
  }
  // Methods named here can be called by events in data, and the argument is checked against the
  // parameter type: "two" is refused for Add.
  static void Reflect(engine::Reflector<Counter>& r) {
    r.Field("count", &Counter::count);
    r.Method("Add", &Counter::Add).Method("Reset", &Counter::Reset);
  }
};

// A behaviour with references, template and asset references, an event and setter fields.
class Holder : public Counter {
 public:
  engine::Ref<engine::GameObject> target;
  engine::Ref<Counter> counter;
  engine::Ref<engine::Transform> anchor;
  std::vector<engine::Ref<engine::GameObject>> items;
  engine::TemplateRef prefab;
  engine::AssetRef<ShapeData> data;
  engine::ConfiguredEvent<> onFire;
  engine::ConfiguredEvent<int> onScore;
  Stats stats;
  Shape shape = Shape::Square;
  std::string label;
  std::vector<std::string> log;
  float speed() const { return speed_; }
  // Counts its calls, so a test can tell that loading went through the setter and did not write
  // speed_ directly.
  void SetSpeed(float v) {
    speed_ = v;
    ++speedSets;
  }
  int speedSets = 0;
  void Say(const std::string& s) { log.push_back("Say(" + s + ")"); }
  void Pick(Shape s) { log.push_back("Pick(" + std::to_string(static_cast<int>(s)) + ")"); }
  // Point and Poke accept null and log it as a word, since name() cannot be called on a null
  // pointer.
  void Point(engine::GameObject* go) { log.push_back(std::string("Point(") + (go ? go->name() : "null") + ")"); }
  void Poke(Counter* c) { log.push_back(std::string("Poke(") + (c ? c->name() : "null") + ")"); }
  // std::to_string prints six decimals, so 0.5 is logged as Scale(0.500000).
  void Scale(float f) { log.push_back("Scale(" + std::to_string(f) + ")"); }
  void Toggle(bool b) { log.push_back(b ? "Toggle(true)" : "Toggle(false)"); }
  static void Reflect(engine::Reflector<Holder>& r) {
    // Brings in count, Add and Reset, so data can set count on a Holder and events can call Add on
    // it.
    r.Base<Counter>();
    r.Field("target", &Holder::target).Field("counter", &Holder::counter).Field("anchor", &Holder::anchor);
    r.Field("items", &Holder::items).Field("prefab", &Holder::prefab).Field("data", &Holder::data);
    r.Field("onFire", &Holder::onFire).Field("onScore", &Holder::onScore).Field("stats", &Holder::stats);
    r.Field("shape", &Holder::shape).Field("label", &Holder::label);
    r.Property("speed", &Holder::speed, &Holder::SetSpeed);
    r.Method("Say", &Holder::Say).Method("Pick", &Holder::Pick).Method("Point", &Holder::Point);
    r.Method("Poke", &Holder::Poke).Method("Scale", &Holder::Scale).Method("Toggle", &Holder::Toggle);
  }

 private:
  float speed_ = 0.0f;
};

// Records the order of its hooks across a whole build.
class Waker : public engine::Behaviour {
 public:
  // One list shared by all Wakers in the process. It keeps growing from test to test unless a test
  // clears it before building.
  static std::vector<std::string>& order() {
    static std::vector<std::string> o;
    return o;
  }
  engine::Ref<engine::GameObject> other;
  bool sawOtherBuilt = false;
  void Awake() override {
    order().push_back("Awake " + name());
    // True if the reference already resolved during Awake, even to an object later in the file;
    // false if other was left unset.
    sawOtherBuilt = other.Get() != nullptr;
  }
  void OnEnable() override { order().push_back("OnEnable " + name()); }
  static void Reflect(engine::Reflector<Waker>& r) { r.Field("other", &Waker::other); }
};

// Fixtures call this for each test, so one process registers the same names many times.
inline void RegisterTypes() {
  engine::RegisterEnum<Shape>({{"Square", Shape::Square}, {"Round", Shape::Round}, {"Star", Shape::Star}}, "Shape");
  engine::Reflection::RegisterRecord<Stats>("Stats");
  engine::Reflection::RegisterRecord<AllKinds>("AllKinds");
  engine::Reflection::RegisterAsset<ShapeData>("ShapeData");
  engine::Reflection::RegisterComponent<Counter>("Counter");
  engine::Reflection::RegisterComponent<Holder>("Holder");
  engine::Reflection::RegisterComponent<Waker>("Waker");
}

}  // namespace datatest
