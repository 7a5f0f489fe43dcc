/*
 * Checks font metrics, glyph bitmaps, line widths, fallback glyphs, load errors and UTF-8
 * decoding, all without a window. Glyphs are asked for by code point and size, and their bitmaps
 * land in an atlas texture looked up by the same size, which grows when it runs out of room.
 * MaxCoverage connects the two by reading the atlas pixels under the rectangle a glyph reports, so
 * a wrong rectangle or an empty bitmap shows up as low alpha.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Font;

// Largest alpha inside a glyph's atlas rectangle.
int MaxCoverage(Font& font, std::uint32_t cp, int size) {
    // The glyph is requested before the atlas is fetched, because the request can add the glyph
    // and make the atlas grow.
    const Font::Glyph& g = font.GetGlyph(cp, size);
    auto atlas = font.atlas(size);
    // The uv values are fractions of the atlas size. Rounding matters because a product such as
    // 36.9999 means texel 37, while a plain cast would give 36.
    int x0 = static_cast<int>(std::lround(g.uv.x * atlas->width()));
    int y0 = static_cast<int>(std::lround(g.uv.y * atlas->height()));
    int best = 0;
    for (int y = y0; y < y0 + static_cast<int>(g.size.y); ++y) {
        for (int x = x0; x < x0 + static_cast<int>(g.size.x); ++x) {
            best = std::max<int>(best, atlas->pixels()[(static_cast<std::size_t>(y) * atlas->width() + x) * 4 + 3]);
        }
    }
    return best;
}

TEST(Font, DefaultFontHasSaneMetrics) {
    std::shared_ptr<Font> font = Font::Default();
    ASSERT_NE(font, nullptr);
    EXPECT_NE(font->path().find("Quicksand"), std::string::npos);
    EXPECT_GT(font->Ascent(40), 20.0f);
    EXPECT_LT(font->Descent(40), 0.0f);
    EXPECT_GT(font->LineHeight(40), font->Ascent(40));
    EXPECT_NEAR(font->LineHeight(80) / font->LineHeight(40), 2.0f, 0.01f);

    // offset.y is the glyph's bottom edge measured from the baseline, with y up, so offset.y +
    // size.y is its top edge.
    const Font::Glyph& a = font->GetGlyph('A', 40);
    EXPECT_GT(a.advance, 10.0f);
    EXPECT_GT(a.size.y, 20.0f);
    EXPECT_LE(a.size.y + a.offset.y, font->Ascent(40) + 1.0f);  // capitals stay under the ascent
    EXPECT_NEAR(a.offset.y, 0.0f, 1.5f);                       // and stand on the baseline
    const Font::Glyph& g = font->GetGlyph('g', 40);
    EXPECT_LT(g.offset.y, -3.0f);  // descender below the baseline
    const Font::Glyph& space = font->GetGlyph(' ', 40);
    EXPECT_GT(space.advance, 3.0f);
    // A space moves the pen forward but has no bitmap.
    EXPECT_EQ(space.size.x, 0.0f);
}

TEST(Font, GlyphBitmapsLandInTheAtlas) {
    std::shared_ptr<Font> font = Font::Default();
    ASSERT_NE(font, nullptr);
    for (std::uint32_t cp : {U'A', U'x', U'8', U'@'}) EXPECT_GT(MaxCoverage(*font, cp, 32), 200) << cp;
}

TEST(Font, AtlasGrowthKeepsEarlierGlyphsAddressable) {
    std::shared_ptr<Font> font = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_NE(font, nullptr);
    const int size = 120;
    // The reference is held across the growth below and read again at the end, so the font must
    // keep the glyph in place and update its uv. A glyph 90 pixels high has a uv height of about
    // 0.176 in an atlas of 512 rows and must have about 0.088 once there are 1024.
    const Font::Glyph& first = font->GetGlyph('M', size);
    int height = font->atlas(size)->height();
    for (std::uint32_t cp = 'a'; cp <= 'z'; ++cp) font->GetGlyph(cp, size);
    // Together with the 26 letters these 64 code points, at size 120, are meant to overflow the
    // first atlas; the assertion below confirms that they did.
    for (std::uint32_t cp = 0xC0; cp <= 0xFF; ++cp) font->GetGlyph(cp, size);
    ASSERT_GT(font->atlas(size)->height(), height) << "the atlas should have grown";
    EXPECT_GT(MaxCoverage(*font, 'M', size), 200);
    EXPECT_NEAR(first.uv.height * font->atlas(size)->height(), first.size.y, 0.5f);
}

TEST(Font, MeasuresLinesFromAdvancesAndKerning) {
    std::shared_ptr<Font> font = Font::Default();
    ASSERT_NE(font, nullptr);
    // Kerning applies to the pair and is added once, between the two advances.
    float expected = font->GetGlyph('A', 30).advance + font->GetGlyph('V', 30).advance + font->Kerning('A', 'V', 30);
    EXPECT_NEAR(font->MeasureWidth("AV", 30), expected, 1e-4f);
    EXPECT_NEAR(font->MeasureWidth("Score 1200", 60) / font->MeasureWidth("Score 1200", 30), 2.0f, 0.05f);
    EXPECT_EQ(font->MeasureWidth("", 30), 0.0f);
}

TEST(Font, MissingCodepointsComeFromTheFallback) {
    std::shared_ptr<Font> font = Font::Default();
    ASSERT_NE(font, nullptr);
    // A precondition: if the primary font had this glyph, the checks below would pass without
    // using the fallback.
    ASSERT_FALSE(font->HasGlyph(0x2713)) << "expected the primary font to lack the check mark";
    EXPECT_GT(font->GetGlyph(0x2713, 32).size.x, 0.0f);
    EXPECT_GT(MaxCoverage(*font, 0x2713, 32), 150);
}

TEST(Font, BadFilesAreReportedNotLoaded) {
    engine::testing::World world;
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
    EXPECT_TRUE(world.Logged(engine::LogLevel::Error, "/nonexistent/font.ttf"));
    // This path is meant to be a readable text file, so loading gets past opening it and fails on
    // the contents, with a different error from the absent file above.
    EXPECT_EQ(Font::Load("/etc/hostname"), nullptr);
    EXPECT_TRUE(world.Logged(engine::LogLevel::Error, "not a TrueType font"));
}

TEST(Font, DecodesUtf8) {
    struct Case {
        const char* text;
        std::vector<std::uint32_t> expected;
    };
    // Two bytes C3 A9 combine as (0x03 << 6) | 0x29 = 0xE9. After a bad continuation the offending
    // byte is decoded afresh: E2 gives U+FFFD, 28 is then read as '(', and the stray A1 gives
    // another U+FFFD. The last text is split into two literals because the hex escape would
    // otherwise take in the letter a.
    const Case cases[] = {
        {"Ab", {'A', 'b'}},
        {"\xC3\xA9", {0xE9}},
        {"\xE2\x82\xAC!", {0x20AC, '!'}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"\xC3", {0xFFFD}},                // cut short
        {"\xE2\x28\xA1", {0xFFFD, '(', 0xFFFD}},  // bad continuation
        {"\xFF" "a", {0xFFFD, 'a'}},
    };
    for (const Case& c : cases) EXPECT_EQ(Font::DecodeUtf8(c.text), c.expected) << c.text;
}

}  // namespace
