#pragma once

#include <memory>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// A text label: the common part of Text (plain) and RichText (reads simple tags). The font
// is a TTF path (empty: the default Quicksand, or DejaVu Sans when it is missing); sizes are
// in canvas units, glyphs are rasterised for the canvas scale so they stay sharp.
class TextGraphic : public Graphic {
 public:
  // Labels let the pointer through unless asked otherwise, so a score or praise text over
  // the board never swallows a drag.
  TextGraphic() { raycastTarget_ = false; }

  const std::string& text() const { return text_; }
  void SetText(const std::string& value) { text_ = value; }
  const std::string& font() const { return font_; }
  void SetFont(const std::string& ttfPath);
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle value) { fontStyle_ = value; }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int value) { fontSize_ = value; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor value) { alignment_ = value; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float value) { lineSpacing_ = value; }
  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode value) { horizontalOverflow_ = value; }
  VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode value) { verticalOverflow_ = value; }
  bool resizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool value) { bestFit_ = value; }
  int resizeTextMinSize() const { return bestFitMin_; }
  void SetResizeTextMinSize(int value) { bestFitMin_ = value; }
  int resizeTextMaxSize() const { return bestFitMax_; }
  void SetResizeTextMaxSize(int value) { bestFitMax_ = value; }
  // An outline drawn around every glyph when the width is above zero.
  Color outlineColor() const { return outlineColor_; }
  void SetOutlineColor(const Color& value) { outlineColor_ = value; }
  float outlineWidth() const { return outlineWidth_; }
  void SetOutlineWidth(float value) { outlineWidth_ = value; }

  virtual bool supportRichText() const = 0;

  // Size of the text on one line per paragraph (no wrapping), in canvas units.
  float preferredWidth();
  float preferredHeight();
  // The layout in the current rect (sizes measurable without a window).
  const TextLayout::Result& layout();

  void Prepare() override { layout(); }
  void Populate(UiMesh& mesh, const UiSpace& space, float alpha) override;

  static void Reflect(Reflector<TextGraphic>& r);

 protected:
  TextLayout::Settings Settings();

 private:
  std::shared_ptr<Font> ResolveFont(bool bold) const;
  void AddGlyphs(UiMesh& mesh, const UiSpace& space, Vector2 offset, const Color& base, bool outline);

  std::string text_;
  std::string font_;
  FontStyle fontStyle_ = FontStyle::Normal;
  int fontSize_ = 40;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  float lineSpacing_ = 1.0f;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  bool bestFit_ = false;
  int bestFitMin_ = 10;
  int bestFitMax_ = 40;
  Color outlineColor_ = Color(0.0f, 0.0f, 0.0f, 0.5f);
  float outlineWidth_ = 0.0f;

  // The last layout and what it was made from.
  struct Key {
    std::string text;
    std::string font;
    int fontSize = 0;
    int style = 0;
    int alignment = 0;
    int wrap = 0;
    float spacing = 0.0f;
    float scale = 0.0f;
    Rect rect;
    bool bestFit = false;
    int minSize = 0;
    int maxSize = 0;
    bool operator==(const Key&) const = default;
  };
  Key key_;
  bool haveLayout_ = false;
  TextLayout::Result layout_;
};

}  // namespace engine
