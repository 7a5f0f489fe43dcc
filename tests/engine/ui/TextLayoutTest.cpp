/*
 * Measures and lays out text with the default fonts and checks line breaks, truncation, alignment,
 * rich tags and best fit. Expected sizes are mostly relations, such as multiples of the line
 * height or of another measured width, so they don't depend on exact glyph metrics. The tests
 * change fields of the fixture's one settings object as they go, and a changed field stays in
 * force for the later calls of that test. The last test goes through the Text and RichText
 * components instead of calling TextLayout directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the fonts are requested while the world
  // exists.
  TextLayoutTest() {
    s.font = Font::Default();
    s.boldFont = Font::DefaultBold();
    s.fontSize = 40;
  }
  float Width(const std::string& text) { return TextLayout::PreferredSize(text, s).x; }
  testing::World world;
  TextLayout::Settings s;
};

// Several other tests dereference s.font without a check; this one names the cause if the font is
// missing.
TEST_F(TextLayoutTest, TheDefaultFontIsInstalled) { ASSERT_NE(s.font, nullptr); }

TEST_F(TextLayoutTest, PreferredSizeGrowsWithTextAndFontSize) {
  ASSERT_NE(s.font, nullptr);
  float one = Width("Hello");
  EXPECT_GT(one, 40.0f);
  EXPECT_LT(one, 200.0f);
  EXPECT_NEAR(Width("HelloHello"), 2.0f * one, 0.1f * one);
  EXPECT_NEAR(TextLayout::PreferredSize("Hello", s).y, s.font->LineHeight(40), 0.01f);
  s.fontSize = 80;
  EXPECT_NEAR(Width("Hello"), 2.0f * one, 0.05f * one);
  EXPECT_EQ(Width(""), 0.0f);
}

TEST_F(TextLayoutTest, CanvasScaleKeepsSizesInCanvasUnits) {
  float atOne = Width("Score 120");
  // A width left in raster pixels would come out at about half. The 8 % slack allows for glyph
  // metrics that differ a little at the smaller size.
  s.pixelScale = 0.5f;  // rasterised at 20 px, measured in units of the 40-unit size
  EXPECT_NEAR(Width("Score 120"), atOne, 0.08f * atOne);
}

TEST_F(TextLayoutTest, LinesBreakAtNewlinesAndWrapAtWords) {
  float lh = s.font->LineHeight(40);
  EXPECT_NEAR(TextLayout::PreferredSize("one\ntwo\nthree", s).y, 3.0f * lh, 0.01f);
  s.lineSpacing = 1.5f;
  // The first line counts one line height and the second adds 1.5, so two lines make 2.5, not 3.
  EXPECT_NEAR(TextLayout::PreferredSize("one\ntwo", s).y, 2.5f * lh, 0.01f);
  s.lineSpacing = 1.0f;

  float wordWidth = Width("word");
  // Two words and the space between them fit in 2.5 word widths, three don't, so five words break
  // as 2 + 2 + 1.
  Rect narrow(0, 0, wordWidth * 2.5f, 1000);
  auto r = TextLayout::Layout("word word word word word", s, narrow);
  EXPECT_EQ(r.lineCount, 3);
  for (float w : r.lineWidths) EXPECT_LE(w, narrow.width + 0.01f);
  // A word longer than the line breaks between characters.
  auto long_ = TextLayout::Layout("abcdefghijklmnopqrstuvwxyz", s, Rect(0, 0, wordWidth, 1000));
  EXPECT_GT(long_.lineCount, 3);
  // Horizontal overflow turns wrapping off, so the five words stay on one line in the same narrow
  // rect.
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  EXPECT_EQ(TextLayout::Layout("word word word word word", s, narrow).lineCount, 1);
}

TEST_F(TextLayoutTest, TruncateDropsLinesThatDoNotFit) {
  float lh = s.font->LineHeight(40);
  // Two lines fit in 2.2 line heights and a third would need 3, so "c" and "d" are dropped until
  // vertical overflow is allowed.
  Rect shortRect(0, 0, 1000, lh * 2.2f);
  EXPECT_EQ(TextLayout::Layout("a\nb\nc\nd", s, shortRect).lineCount, 2);
  s.verticalOverflow = VerticalWrapMode::Overflow;
  EXPECT_EQ(TextLayout::Layout("a\nb\nc\nd", s, shortRect).lineCount, 4);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheRect) {
  struct Case {
    TextAnchor anchor;
    float expectLeft;  // fraction of the free width left of the line
  };
  const Case cases[] = {{TextAnchor::UpperLeft, 0.0f}, {TextAnchor::MiddleCenter, 0.5f}, {TextAnchor::LowerRight, 1.0f}};
  Rect rect(-300, -100, 600, 200);
  for (const Case& c : cases) {
    s.alignment = c.anchor;
    auto r = TextLayout::Layout("Hi", s, rect);
    ASSERT_EQ(r.glyphs.size(), 2u);
    // The free width is what the line leaves of the 600 units: none of it lies to the left for a
    // left anchor, half for a centred one, all for a right one. The tolerance of 6 is needed
    // because a glyph's quad need not start exactly where its line does.
    float free = rect.width - r.lineWidths[0];
    float left = r.glyphs[0].quad.xMin() - rect.xMin();
    EXPECT_NEAR(left, c.expectLeft * free, 6.0f) << static_cast<int>(c.anchor);
  }
  s.alignment = TextAnchor::UpperCenter;
  float top = TextLayout::Layout("Hi", s, rect).glyphs[0].quad.yMax();
  s.alignment = TextAnchor::LowerCenter;
  float bottom = TextLayout::Layout("Hi", s, rect).glyphs[0].quad.yMin();
  EXPECT_LE(top, rect.yMax() + 0.5f);
  // A glyph is smaller than its line box, so its top is only required to lie within one line
  // height of the rect's top.
  EXPECT_GT(top, rect.yMax() - s.font->LineHeight(40));
  EXPECT_GE(bottom, rect.yMin() - 0.5f);
  EXPECT_LT(bottom, rect.yMin() + s.font->LineHeight(40));
}

TEST_F(TextLayoutTest, RichTagsStyleTheTextAndUnknownTagsStay) {
  s.richText = true;
  struct Case {
    const char* text;
    size_t visible;  // characters left after tags
  };
  // Unknown tags count as plain text: "<wave>x</wave>" keeps 6 + 1 + 7 = 14 characters. With the
  // bad colour value the 12 characters of the opening tag stay beside the x, while the closing tag
  // is still taken out, which makes 13.
  const Case cases[] = {{"<b>Hi</b>", 2},           {"<color=#ff0000>red</color>", 3},
                        {"<size=80>B</size>ig", 3}, {"<wave>x</wave>", 14},
                        {"a < b", 5},               {"<color=nope>x</color>", 13}};
  for (const Case& c : cases) EXPECT_EQ(TextLayout::Parse(c.text, s).size(), c.visible) << c.text;

  auto chars = TextLayout::Parse("a<color=#00ff0080>b</color><b>c</b>", s);
  ASSERT_EQ(chars.size(), 3u);
  EXPECT_FALSE(chars[0].tinted);
  EXPECT_TRUE(chars[1].tinted);
  EXPECT_NEAR(chars[1].color.g, 1.0f, 1e-6f);
  // The last two hex digits of the colour are its alpha: 80 is 128, out of 255.
  EXPECT_NEAR(chars[1].color.a, 128.0f / 255.0f, 1e-6f);
  EXPECT_EQ(chars[2].font, s.boldFont.get());
  EXPECT_EQ(chars[0].font, s.font.get());

  float plain = TextLayout::PreferredSize("Big", s).y;
  // The tallest run sets the height of the line, so a single 80-unit letter doubles it.
  EXPECT_NEAR(TextLayout::PreferredSize("<size=80>B</size>ig", s).y, 2.0f * plain, 0.02f * plain);
  s.richText = false;
  EXPECT_EQ(TextLayout::Parse("<b>Hi</b>", s).size(), 9u);
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
  Rect rect(0, 0, 300, 60);
  int size = TextLayout::BestFitSize("Level Complete", s, rect, 10, 120);
  s.fontSize = size;
  Vector2 block = TextLayout::Layout("Level Complete", s, rect).size;
  EXPECT_LE(block.y, rect.height + 0.01f);
  s.fontSize = size + 1;
  // Truncation could drop the part that doesn't fit and make the block look small enough; overflow
  // keeps its full size measurable.
  s.verticalOverflow = VerticalWrapMode::Overflow;
  Vector2 bigger = TextLayout::Layout("Level Complete", s, rect).size;
  EXPECT_TRUE(bigger.y > rect.height || bigger.x > rect.width);
  // Not even the minimum fits in a 1 x 1 rect, and the answer is then the minimum, 10.
  EXPECT_EQ(TextLayout::BestFitSize("x", s, Rect(0, 0, 1, 1), 10, 20), 10);
}

TEST_F(TextLayoutTest, LabelsMeasureHeadlessAndTellPlainFromRich) {
  Canvas* canvas = testing::MakeCanvas();
  RectTransform* rt = testing::MakeElement(*canvas, "Label", {600, 100});
  Text* text = rt->gameObject().AddComponent<Text>();
  RichText* rich = rt->gameObject().AddComponent<RichText>();
  text->SetText("<b>7</b>");
  rich->SetText("<b>7</b>");
  // The plain label shows all 8 characters of the markup and the rich one just the 7, hence the
  // large gap in width and the single glyph.
  EXPECT_GT(text->preferredWidth(), 3.0f * rich->preferredWidth());
  EXPECT_EQ(rich->layout().glyphs.size(), 1u);
  // Both components sit on one object, so a lookup by type has to tell them apart.
  EXPECT_EQ(rt->gameObject().GetComponent<Text>(), text);
  EXPECT_EQ(rt->gameObject().GetComponent<RichText>(), rich);
}

}  // namespace
}  // namespace engine
