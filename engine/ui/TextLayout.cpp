/*
 * Converts a string into positioned glyph quads and measures the block they form. Parse strips
 * tags and gives each character a font, size and colour; Layout then measures advances, breaks
 * lines, computes line metrics, drops lines that do not fit and places glyphs. Measuring happens
 * in pixels at the scaled size and is divided back into units, so a layout matches what is
 * rasterised. PreferredSize and BestFitSize run Layout with altered settings and look at the
 * resulting size.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace engine {

namespace {

struct Named {
  const char* name;
  Color color;
};

// Takes six or eight hex digits without the '#', and leaves `out` untouched on failure. Six digits
// mean opaque: ff8000 gives 255, 128, 0 with alpha 255.
bool ParseHexColor(const std::string& hex, Color& out) {
  if (hex.size() != 6 && hex.size() != 8) return false;
  for (char c : hex) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  auto byte = [&](size_t i) { return static_cast<uint8_t>(std::strtoul(hex.substr(i, 2).c_str(), nullptr, 16)); };
  out = Color::FromRGBA8(byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 255);
  return true;
}

bool ParseColor(std::string value, Color& out) {
  // Quotes are removed only as a matching pair; a lone quote stays and makes the lookup fail.
  // Names are matched case-sensitively.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  if (!value.empty() && value[0] == '#') return ParseHexColor(value.substr(1), out);
  static const Named names[] = {
      {"red", Color::red()},         {"green", Color(0.0f, 0.5f, 0.0f)}, {"lime", Color::green()},
      {"blue", Color::blue()},       {"white", Color::white()},          {"black", Color::black()},
      {"yellow", Color(1.0f, 0.92f, 0.016f)}, {"cyan", Color::cyan()},   {"magenta", Color::magenta()},
      {"grey", Color::gray()},       {"gray", Color::gray()},            {"orange", Color(1.0f, 0.65f, 0.0f)},
      {"purple", Color(0.5f, 0.0f, 0.5f)},
  };
  for (const Named& n : names) {
    if (value == n.name) {
      out = n.color;
      return true;
    }
  }
  return false;
}

bool ParseSize(const std::string& value, int& out) {
  // Four digits at most keeps atoi far from overflow, so sizes run from 1 to 9999.
  if (value.empty() || value.size() > 4) return false;
  for (char c : value) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  out = std::atoi(value.c_str());
  return out > 0;
}

// The style state while reading tags.
struct Style {
  // A depth rather than a flag, so nested bold tags end at the outermost closing one. Colours and
  // sizes are stacks for the same reason: closing a tag restores the enclosing value.
  int boldDepth = 0;
  std::vector<Color> colors;
  std::vector<int> sizes;
};

// Returns false for tags it does not know or whose value does not parse, and the caller then shows
// them as text. A closing color or size tag with nothing open is consumed without effect.
bool ApplyTag(const std::string& tag, Style& style) {
  if (tag == "b") return ++style.boldDepth, true;
  if (tag == "/b") return style.boldDepth = std::max(0, style.boldDepth - 1), true;
  if (tag == "i" || tag == "/i") return true;  // accepted; the fonts have no italic face
  if (tag == "/color") {
    if (!style.colors.empty()) style.colors.pop_back();
    return true;
  }
  if (tag == "/size") {
    if (!style.sizes.empty()) style.sizes.pop_back();
    return true;
  }
  Color c;
  if (tag.rfind("color=", 0) == 0 && ParseColor(tag.substr(6), c)) return style.colors.push_back(c), true;
  int size = 0;
  if (tag.rfind("size=", 0) == 0 && ParseSize(tag.substr(5), size)) return style.sizes.push_back(size), true;
  return false;
}

// Finds the tag starting at `i` ('<'); returns its closing index or npos.
size_t TagEnd(const std::vector<uint32_t>& cps, size_t i, std::string& tag) {
  tag.clear();
  // The '>' must come within 39 characters of the '<'. Another '<' or a non-ASCII character ends
  // the search, so a plain less-than sign in the text stays visible.
  for (size_t j = i + 1; j < cps.size() && j < i + 40; ++j) {
    if (cps[j] == '>') return j;
    if (cps[j] == '<' || cps[j] > 127) return std::string::npos;
    tag.push_back(static_cast<char>(cps[j]));
  }
  return std::string::npos;
}

// Never below one pixel, however small the scale; size 40 at scale 1.5 gives 60.
int PixelSize(int size, float scale) { return std::max(1, static_cast<int>(std::lround(size * scale))); }

// A half-open range [begin, end) of character indices, with metrics in units.
struct Line {
  size_t begin;
  size_t end;
  float width = 0.0f;
  float ascent = 0.0f;
  float height = 0.0f;
};

}  // namespace

std::vector<TextLayout::Char> TextLayout::Parse(const std::string& text, const Settings& s) {
  Font* regular = s.font.get();
  Font* bold = s.boldFont ? s.boldFont.get() : regular;
  std::vector<uint32_t> cps = Font::DecodeUtf8(text);
  std::vector<Char> out;
  out.reserve(cps.size());
  Style style;
  // Starting at depth one keeps the text bold after a balanced pair of bold tags.
  if (s.bold) style.boldDepth = 1;
  std::string tag;
  for (size_t i = 0; i < cps.size(); ++i) {
    if (s.richText && cps[i] == '<') {
      size_t end = TagEnd(cps, i, tag);
      if (end != std::string::npos && ApplyTag(tag, style)) {
        // Moves to the '>'; the loop's own increment then steps past it.
        i = end;
        continue;
      }
    }
    Char c;
    c.codepoint = cps[i];
    c.font = style.boldDepth > 0 ? bold : regular;
    c.size = style.sizes.empty() ? s.fontSize : style.sizes.back();
    c.tinted = !style.colors.empty();
    c.color = c.tinted ? style.colors.back() : s.color;
    out.push_back(c);
  }
  return out;
}

TextLayout::Result TextLayout::Layout(const std::string& text, const Settings& s, const Rect& rect) {
  Result result;
  result.fontSize = s.fontSize;
  // Without a font there is nothing to measure, so the result has no lines and a zero line count.
  if (!s.font) return result;
  std::vector<Char> chars = Parse(text, s);
  const float ps = s.pixelScale > 0.0f ? s.pixelScale : 1.0f;
  const float wrapWidth =
      s.horizontalOverflow == HorizontalWrapMode::Wrap ? rect.width : std::numeric_limits<float>::infinity();

  // Advance of each character, kerned against the one before it.
  std::vector<float> advance(chars.size(), 0.0f);
  for (size_t i = 0; i < chars.size(); ++i) {
    const Char& c = chars[i];
    if (c.codepoint == '\n') continue;
    int px = PixelSize(c.size, ps);
    advance[i] = c.font->GetGlyph(c.codepoint, px).advance / ps;
    // Kerning applies between neighbours in the same font and size, and not across a newline.
    if (i > 0 && chars[i - 1].font == c.font && chars[i - 1].size == c.size && chars[i - 1].codepoint != '\n') {
      advance[i] += c.font->Kerning(chars[i - 1].codepoint, c.codepoint, px) / ps;
    }
  }

  // Greedy word wrap; a word longer than the line breaks between characters.
  std::vector<Line> lines;
  size_t lineStart = 0;
  // Index of the last space on the current line, the preferred place to break; npos when there is
  // none.
  size_t lastSpace = std::string::npos;
  float x = 0.0f;
  for (size_t i = 0; i < chars.size(); ++i) {
    uint32_t cp = chars[i].codepoint;
    if (cp == '\n') {
      // The newline belongs to neither line, so a text ending in one gets an empty last line.
      lines.push_back({lineStart, i});
      lineStart = i + 1;
      x = 0.0f;
      lastSpace = std::string::npos;
      continue;
    }
    // Spaces never force a break and may hang past the edge. Requiring i > lineStart leaves at
    // least one character on each wrapped line, even if it is wider than the rect.
    if (cp != ' ' && x + advance[i] > wrapWidth + 0.01f && i > lineStart) {
      if (lastSpace != std::string::npos && lastSpace >= lineStart) {
        lines.push_back({lineStart, lastSpace});
        lineStart = lastSpace + 1;
      } else {
        lines.push_back({lineStart, i});
        lineStart = i;
      }
      x = 0.0f;
      // Characters after the break space move down with their width. With advances of 10 and a
      // width of 45, "ab cd" overflows at d: the line becomes "ab", c carries over and x restarts
      // at 10.
      for (size_t k = lineStart; k < i; ++k) x += advance[k];
      lastSpace = std::string::npos;
    }
    if (cp == ' ') lastSpace = i;
    x += advance[i];
  }
  // Added even for empty text, so lines[0] and blockHeight(count) below have a line to read.
  lines.push_back({lineStart, chars.size()});

  // Line metrics from the largest size on each line.
  for (Line& line : lines) {
    int size = 0;
    for (size_t i = line.begin; i < line.end; ++i) size = std::max(size, chars[i].size);
    // An empty line takes the base size, so blank lines keep their height.
    if (size == 0) size = s.fontSize;
    int px = PixelSize(size, ps);
    line.ascent = s.font->Ascent(px) / ps;
    line.height = s.font->LineHeight(px) / ps;
    size_t end = line.end;
    while (end > line.begin && chars[end - 1].codepoint == ' ') --end;  // trailing blanks take no room
    for (size_t i = line.begin; i < end; ++i) line.width += advance[i];
  }

  auto blockHeight = [&](size_t count) {
    float h = 0.0f;
    // Spacing stretches the steps between lines but not the last line: three lines of 20 at
    // spacing 1.5 give 30 + 30 + 20 = 80.
    for (size_t k = 0; k + 1 < count; ++k) h += lines[k].height * s.lineSpacing;
    return h + lines[count - 1].height;
  };
  size_t count = lines.size();
  // Drops whole lines from the end until the block fits, but keeps the first even if it is too
  // tall.
  if (s.verticalOverflow == VerticalWrapMode::Truncate) {
    while (count > 1 && blockHeight(count) > rect.height + 0.01f) --count;
  }
  float height = blockHeight(count);

  // Relies on TextAnchor listing three columns per row: LowerCenter is 7, so row 2 and column 1.
  // Reordering the enum would break this.
  int row = static_cast<int>(s.alignment) / 3;
  int col = static_cast<int>(s.alignment) % 3;
  // Y points up, so the block hangs down from `top`. Centring a block of 40 in a rect of 100 puts
  // it 30 below yMax.
  float top = row == 0 ? rect.yMax() : (row == 1 ? rect.yMax() - (rect.height - height) * 0.5f : rect.yMin() + height);
  float baseline = top - lines[0].ascent;
  float widest = 0.0f;
  for (size_t l = 0; l < count; ++l) {
    const Line& line = lines[l];
    if (l > 0) baseline -= lines[l - 1].height * s.lineSpacing;
    float pen = col == 0 ? rect.xMin() : (col == 1 ? rect.xMin() + (rect.width - line.width) * 0.5f : rect.xMax() - line.width);
    for (size_t i = line.begin; i < line.end; ++i) {
      const Char& c = chars[i];
      int px = PixelSize(c.size, ps);
      const Font::Glyph& g = c.font->GetGlyph(c.codepoint, px);
      // advance[i] includes kerning, so subtracting the plain advance leaves the kerning alone. A
      // line's first character skips it, as its neighbour is on another line.
      if (i > line.begin) pen += advance[i] - g.advance / ps;  // the kerning part
      // Glyphs without a bitmap, such as spaces, produce no quad but still move the pen.
      if (g.size.x > 0.0f && g.size.y > 0.0f) {
        Glyph out;
        out.quad = Rect(pen + g.offset.x / ps, baseline + g.offset.y / ps, g.size.x / ps, g.size.y / ps);
        out.codepoint = c.codepoint;
        out.font = c.font;
        out.pixelSize = px;
        out.color = c.color;
        out.tinted = c.tinted;
        result.glyphs.push_back(out);
      }
      pen += g.advance / ps;
    }
    result.lineWidths.push_back(line.width);
    widest = std::max(widest, line.width);
  }
  result.lineCount = static_cast<int>(count);
  result.size = Vector2(widest, height);
  return result;
}

Vector2 TextLayout::PreferredSize(const std::string& text, const Settings& s) {
  Settings open = s;
  open.horizontalOverflow = HorizontalWrapMode::Overflow;
  open.verticalOverflow = VerticalWrapMode::Overflow;
  // With both modes on Overflow the empty rect neither wraps nor truncates; it affects just the
  // glyph positions, which are discarded.
  return Layout(text, open, Rect(0.0f, 0.0f, 0.0f, 0.0f)).size;
}

// Binary search over sizes, assuming that if one size fits, smaller ones do too. Characters inside
// a size tag keep their own size in each trial.
int TextLayout::BestFitSize(const std::string& text, const Settings& s, const Rect& rect, int minSize, int maxSize) {
  Settings trial = s;
  // Truncation would hide the excess height and make sizes that are too large seem to fit.
  trial.verticalOverflow = VerticalWrapMode::Overflow;
  auto fits = [&](int size) {
    trial.fontSize = size;
    Vector2 block = Layout(text, trial, rect).size;
    return block.y <= rect.height + 0.01f && block.x <= rect.width + 0.01f;
  };
  int lo = std::max(1, minSize);
  int hi = std::max(lo, maxSize);
  // The minimum is returned even when it does not fit, so text may still overflow.
  if (!fits(lo)) return lo;
  while (lo < hi) {
    // Rounds up so the loop ends: with lo 10 and hi 11 it tries 11, whereas rounding down would
    // retry 10 forever.
    int mid = (lo + hi + 1) / 2;
    if (fits(mid)) lo = mid;
    else hi = mid - 1;
  }
  return lo;
}

}  // namespace engine
