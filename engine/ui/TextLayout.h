#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/Font.h"

namespace engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold };

// Lays text out in a rect (local units) with the engine's fonts; works without a window, so
// sizes can be measured anywhere. Glyphs are rasterised at fontSize * pixelScale pixels and
// placed in units (pixels / pixelScale).
class TextLayout {
 public:
  struct Settings {
    std::shared_ptr<Font> font;
    std::shared_ptr<Font> boldFont;  // for bold style and <b>; the regular font when null
    int fontSize = 40;
    float pixelScale = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool richText = false;  // <b>, <i>, <color=#rrggbb[aa]|name>, <size=n>
    bool bold = false;
    Color color = Color::white();
  };

  // One character with its style, after rich-text tags are read.
  struct Char {
    uint32_t codepoint = 0;
    Font* font = nullptr;
    int size = 0;        // units
    Color color;
    bool tinted = false;  // colour from a tag
  };

  struct Glyph {
    Rect quad;  // units, local
    uint32_t codepoint = 0;
    Font* font = nullptr;
    int pixelSize = 0;
    Color color;
    bool tinted = false;
  };

  struct Result {
    std::vector<Glyph> glyphs;
    std::vector<float> lineWidths;
    int lineCount = 0;
    int fontSize = 0;  // the size used (best fit may choose it)
    Vector2 size;      // extent of the laid-out block, units
  };

  // Splits text into styled characters; unknown or malformed tags stay as text.
  static std::vector<Char> Parse(const std::string& text, const Settings& s);
  static Result Layout(const std::string& text, const Settings& s, const Rect& rect);
  // The block's size with no wrapping (width) and its height at that width.
  static Vector2 PreferredSize(const std::string& text, const Settings& s);
  // The largest size in [minSize, maxSize] whose layout fits the rect.
  static int BestFitSize(const std::string& text, const Settings& s, const Rect& rect, int minSize, int maxSize);
};

}  // namespace engine
