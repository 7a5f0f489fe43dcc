/*
 * Checks the conversion between plain records and JSON text in both directions. Filled builds one
 * record with a value in each field; one test sends it through text and back, and another looks at
 * the JSON itself. Further tests feed hand-written JSON to FromJson and cover other accepted
 * forms, omitted fields and refusals, after which the record must be as it was. The last test asks
 * the registry for types by name.
 */
#include <gtest/gtest.h>

#include "engine/data/RecordJson.h"
#include "tests/engine/data/DataFixtures.h"

namespace datatest {
namespace {

using engine::Json;

class RecordJsonTest : public ::testing::Test {
 protected:
  // Registration supplies the names for enum values and records that appear in data and in error
  // messages.
  void SetUp() override { RegisterTypes(); }
  engine::testing::World world;
};

// Values such as count, text and shape differ from the defaults in AllKinds, so a field lost on
// the way shows up as a mismatch.
AllKinds Filled() {
  AllKinds a;
  a.flag = true;
  a.count = -42;
  // Uses the upper half of the unsigned range; taken as a signed byte, 200 would come back as -56.
  a.small = 200;
  // Too large for 32 bits, signed or unsigned, so narrowing anywhere on the way would change it.
  a.big = 9000000000LL;
  // Neither 0.1 nor the 1/3 below has an exact binary form, so writing too few digits would change
  // what is read back.
  a.ratio = 0.1f;
  a.precise = 1.0 / 3.0;
  // Combines a non-ASCII letter with quotation marks, which JSON text has to escape.
  a.text = "h\u00e9llo \"quoted\"";
  a.shape = Shape::Star;
  a.v2 = {1.5f, -2.0f};
  a.v2i = {3, -4};
  a.v3 = {1.0f, 2.0f, 3.25f};
  a.v4 = {0.5f, 0.25f, -1.0f, 8.0f};
  a.rotation = engine::Quaternion::Euler(10.0f, 20.0f, 30.0f);
  a.color = engine::Color(0.2f, 0.4f, 0.6f, 0.8f);
  // The last two numbers of a key are its in and out tangents. The 2 leaving the first key and the
  // 0.5 entering the second shape the curve between them.
  a.curve = engine::AnimationCurve({engine::Keyframe(0.0f, 0.0f, 0.0f, 2.0f), engine::Keyframe(1.0f, 1.0f, 0.5f, 0.0f)});
  a.numbers = {1, 2, 3};
  a.shapes = {Shape::Round, Shape::Square};
  a.weights = {{"a", 0.5f}, {"b", 2.0f}};
  a.stats = Stats{7, 2.5f, {"x", "y"}};
  a.more = {Stats{1, 1.0f, {}}, Stats{2, 0.5f, {"z"}}};
  a.prefab = engine::TemplateRef("templates/Thing.json");
  return a;
}

TEST_F(RecordJsonTest, EveryFieldKindRoundTrips) {
  AllKinds original = Filled();
  std::string text = engine::ToJson(original);
  AllKinds back;
  std::string error;
  ASSERT_TRUE(engine::FromJson(text, back, error)) << error;
  EXPECT_EQ(back.flag, original.flag);
  EXPECT_EQ(back.count, original.count);
  EXPECT_EQ(back.small, original.small);
  EXPECT_EQ(back.big, original.big);
  EXPECT_EQ(back.ratio, original.ratio);  // floats are written with enough digits to come back exactly
  EXPECT_EQ(back.precise, original.precise);
  EXPECT_EQ(back.text, original.text);
  EXPECT_EQ(back.shape, original.shape);
  EXPECT_EQ(back.v2, original.v2);
  EXPECT_EQ(back.v2i, original.v2i);
  EXPECT_EQ(back.v3, original.v3);
  EXPECT_EQ(back.v4, original.v4);
  // Going through Euler angles costs a little precision, so the two rotations only have to lie
  // within a small angle of each other.
  EXPECT_LT(engine::Quaternion::Angle(back.rotation, original.rotation), 0.01f);
  EXPECT_EQ(back.color, original.color);
  ASSERT_EQ(back.curve.length(), 2);
  EXPECT_EQ(back.curve[0].outTangent, 2.0f);
  EXPECT_EQ(back.curve[1].inTangent, 0.5f);
  // Halfway between the keys the value depends on both tangents, so this also covers the curve's
  // shape and not just its stored numbers.
  EXPECT_EQ(back.curve.Evaluate(0.5f), original.curve.Evaluate(0.5f));
  EXPECT_EQ(back.numbers, original.numbers);
  EXPECT_EQ(back.shapes, original.shapes);
  EXPECT_EQ(back.weights, original.weights);
  EXPECT_EQ(back.stats, original.stats);
  EXPECT_EQ(back.more, original.more);
  EXPECT_EQ(back.prefab.path(), "templates/Thing.json");
}

// How values look in data: what a designer writes by hand.
TEST_F(RecordJsonTest, ValuesAreWrittenInTheirDataForm) {
  Json doc = engine::ToJsonValue(Filled());
  struct Case {
    const char* field;
    Json expected;
  } cases[] = {
      {"shape", "Star"},
      {"shapes", Json::array({"Round", "Square"})},
      {"ratio", 0.1},
      {"v2i", Json::array({3, -4})},
      {"color", Json::array({0.2, 0.4, 0.6, 0.8})},
      {"stats", Json{{"hp", 7}, {"speed", 2.5}, {"labels", Json::array({"x", "y"})}}},
      {"prefab", "templates/Thing.json"},
  };
  // The ratio row is stricter than it looks: 0.1f widened to double is about 0.1000000015, so it
  // equals 0.1 only if the float is written in its short decimal form.
  for (const Case& c : cases) EXPECT_EQ(doc[c.field], c.expected) << c.field;
  const Json& euler = doc["rotation"];
  ASSERT_TRUE(euler.is_array());
  EXPECT_NEAR(euler[0].get<double>(), 10.0, 1e-3);
  EXPECT_NEAR(euler[1].get<double>(), 20.0, 1e-3);
  EXPECT_NEAR(euler[2].get<double>(), 30.0, 1e-3);
}

TEST_F(RecordJsonTest, AlternativeAuthoredFormsRead) {
  AllKinds a;
  std::string error;
  // Covers a hex colour with alpha, a curve key as a [time, value] pair next to one written as an
  // object, and a whole number written with a decimal point.
  ASSERT_TRUE(engine::FromJson(R"({"color": "#FF000080", "curve": [[0, 1], {"time": 2, "value": 3, "outTangent": null}],
                                   "big": 4.0})",
                               a, error))
      << error;
  // The last two hex digits are alpha: 80 is 128, and 128/255 is about 0.502.
  EXPECT_EQ(a.color, engine::Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
  ASSERT_EQ(a.curve.length(), 2);
  EXPECT_EQ(a.curve[1].value, 3.0f);
  EXPECT_TRUE(std::isinf(a.curve[1].outTangent));  // null tangent: a step
  // 4.0 has no fractional part, so it passes as a whole number, while 1.5 is refused for count in
  // the table of bad values.
  EXPECT_EQ(a.big, 4);
}

TEST_F(RecordJsonTest, MissingFieldsKeepTheirValues) {
  AllKinds a;
  a.count = 5;
  a.text = "kept";
  std::string error;
  // Only count is named in the text, so text must keep what it held and not fall back to its empty
  // default.
  ASSERT_TRUE(engine::FromJson(R"({"count": 6})", a, error)) << error;
  EXPECT_EQ(a.count, 6);
  EXPECT_EQ(a.text, "kept");
}

TEST_F(RecordJsonTest, BadValuesAreRefusedWholeAndNamed) {
  struct Case {
    const char* json;
    // Only a part of the expected error, so a row can leave out the rest of the text, such as the
    // offending value.
    const char* message;
  } cases[] = {
      {R"({"count": "three"})", "field count: expected a whole number, got \"three\""},
      {R"({"count": 1.5})", "field count: expected a whole number"},
      {R"({"small": 256})", "field small: number 256 is out of range"},
      {R"({"small": -1})", "field small: number -1 is out of range"},
      {R"({"shape": "Hexagon"})", "field shape: \"Hexagon\" is not a value of Shape (one of: Square, Round, Star)"},
      {R"({"shape": 1})", "field shape: 1 is not a value of Shape"},
      {R"({"shapes": ["Round", "Oval"]})", "field shapes[1]: \"Oval\" is not a value of Shape"},
      {R"({"v3": [1, 2]})", "field v3: expected a list of 3 numbers"},
      {R"({"color": "red"})", "field color: expected a colour"},
      {R"({"stats": {"hp": 1, "mana": 2}})", "field stats.mana: unknown field of 'Stats'"},
      {R"({"nope": 1})", "field nope: unknown field of 'AllKinds'"},
      {R"({"flag": 1})", "field flag: expected true or false"},
      {R"({"curve": [[1, 0], [1, 2]]})", "field curve: two keys at time 1"},
      {R"({"prefab": 3})", "field prefab: expected a content path or null"},
      {R"({"prefab": "../secret.json"})", "'../secret.json' is not a path inside the content folder"},
      {R"({"count": 1,})", "not valid JSON"},
      {R"([1, 2])", "expected an object of fields"},
  };
  for (const Case& c : cases) {
    AllKinds a;
    // No row contains 77, so any other count afterwards means that the failed read touched the
    // record.
    a.count = 77;
    std::string error;
    EXPECT_FALSE(engine::FromJson(c.json, a, error)) << c.json;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.json << " -> " << error;
    EXPECT_EQ(a.count, 77) << "a refused record is left as it was: " << c.json;
  }
}

TEST_F(RecordJsonTest, ReportsEveryProblemAtOnce) {
  AllKinds a;
  std::string error;
  // Reading goes on after the first bad field, so one call returns an error that names all three.
  EXPECT_FALSE(engine::FromJson(R"({"count": "x", "flag": 2, "v2": true})", a, error));
  EXPECT_NE(error.find("field count"), std::string::npos);
  EXPECT_NE(error.find("field flag"), std::string::npos);
  EXPECT_NE(error.find("field v2"), std::string::npos);
}

TEST_F(RecordJsonTest, RegistryFindsTypesByNameWithBaseFields) {
  const engine::TypeInfo* holder = engine::Reflection::Find("Holder");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->kind, engine::TypeKind::Component);
  EXPECT_NE(holder->FindField("count"), nullptr);  // from Counter
  EXPECT_NE(holder->FindField("speed"), nullptr);  // a property
  EXPECT_NE(holder->FindMethod("Add"), nullptr);   // a method of Counter
  // The argument type comes from the method's parameter: a const std::string& is reported as
  // "string" and an enum by its registered name.
  EXPECT_EQ(holder->FindMethod("Say")->argumentType, "string");
  EXPECT_EQ(holder->FindMethod("Pick")->argumentType, "Shape");
  ASSERT_NE(engine::Reflection::Find("ShapeData"), nullptr);
  EXPECT_EQ(engine::Reflection::Find("ShapeData")->kind, engine::TypeKind::Asset);
  EXPECT_EQ(engine::Reflection::Find("NoSuchType"), nullptr);
  // The same registration also makes an entry in ComponentTypes, and its copyFields function must
  // be set, not merely declared.
  ASSERT_NE(engine::ComponentTypes::Find("Holder"), nullptr);
  EXPECT_TRUE(static_cast<bool>(engine::ComponentTypes::Find("Holder")->copyFields));
}

}  // namespace
}  // namespace datatest
