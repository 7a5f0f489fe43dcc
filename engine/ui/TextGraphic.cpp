/*
 * Turns a label's text and style into textured quads. Setters merely store values; layout()
 * compares them with the key of the last layout and rebuilds when something differs. Populate asks
 * for that layout first, then AddGlyphs reads the cached glyphs, once per outline copy and once
 * for the text itself. Colours are applied while drawing, so changing them costs no new layout.
 */
#include "engine/ui/TextGraphic.h"

#include "engine/data/Assets.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void TextGraphic::Reflect(Reflector<TextGraphic>& r) {
  r.template Base<Graphic>();
  r.Field("text", &TextGraphic::text_);
  r.Field("font", &TextGraphic::font_);
  r.Field("fontStyle", &TextGraphic::fontStyle_);
  r.Field("fontSize", &TextGraphic::fontSize_);
  r.Field("alignment", &TextGraphic::alignment_);
  r.Field("lineSpacing", &TextGraphic::lineSpacing_);
  r.Field("horizontalOverflow", &TextGraphic::horizontalOverflow_);
  r.Field("verticalOverflow", &TextGraphic::verticalOverflow_);
  r.Field("resizeTextForBestFit", &TextGraphic::bestFit_);
  r.Field("resizeTextMinSize", &TextGraphic::bestFitMin_);
  r.Field("resizeTextMaxSize", &TextGraphic::bestFitMax_);
  r.Field("outlineColor", &TextGraphic::outlineColor_);
  r.Field("outlineWidth", &TextGraphic::outlineWidth_);
  r.Method("SetText", &TextGraphic::SetText);
}

void TextGraphic::SetFont(const std::string& ttfPath) { font_ = ttfPath; }

// A path starting with '/' is used as it stands and others go through Assets; an empty path or a
// failed load falls back to a built-in font, the one case where `bold` matters.
std::shared_ptr<Font> TextGraphic::ResolveFont(bool bold) const {
  if (!font_.empty()) {
    std::string path = font_[0] == '/' ? font_ : Assets::ResolvePath(font_);
    if (auto f = Font::Load(path)) return f;
  }
  return bold ? Font::DefaultBold() : Font::Default();
}

TextLayout::Settings TextGraphic::Settings() {
  TextLayout::Settings s;
  s.font = ResolveFont(false);
  // A custom font serves both weights, since there is one path and no bold counterpart to look up.
  s.boldFont = font_.empty() ? Font::DefaultBold() : s.font;
  s.fontSize = fontSize_;
  Canvas* c = canvas();
  s.pixelScale = c ? c->scaleFactor() : 1.0f;
  s.alignment = alignment_;
  s.horizontalOverflow = horizontalOverflow_;
  s.verticalOverflow = verticalOverflow_;
  s.lineSpacing = lineSpacing_;
  s.richText = supportRichText();
  s.bold = fontStyle_ == FontStyle::Bold;
  return s;
}

const TextLayout::Result& TextGraphic::layout() {
  Rect rect = rectTransform().rect();
  Canvas* c = canvas();
  // Whatever affects glyph placement must be in the key, or a stale layout is reused. The two
  // overflow modes share one int: horizontal Overflow with vertical Truncate gives 1 * 2 + 0 = 2,
  // so the four pairs map to 0..3.
  Key key{text_, font_, fontSize_, static_cast<int>(fontStyle_), static_cast<int>(alignment_),
          static_cast<int>(horizontalOverflow_) * 2 + static_cast<int>(verticalOverflow_), lineSpacing_,
          c ? c->scaleFactor() : 1.0f, rect, bestFit_, bestFitMin_, bestFitMax_};
  if (haveLayout_ && key == key_) return layout_;
  TextLayout::Settings s = Settings();
  // Best fit replaces the font size before the real layout, so the result reports the chosen size.
  if (bestFit_) s.fontSize = TextLayout::BestFitSize(text_, s, rect, bestFitMin_, bestFitMax_);
  layout_ = TextLayout::Layout(text_, s, rect);
  key_ = std::move(key);
  haveLayout_ = true;
  return layout_;
}

// Runs a full layout on each call, outside the cache, and uses fontSize_ even when best fit is on.
float TextGraphic::preferredWidth() { return TextLayout::PreferredSize(text_, Settings()).x; }

float TextGraphic::preferredHeight() { return TextLayout::PreferredSize(text_, Settings()).y; }

void TextGraphic::AddGlyphs(UiMesh& mesh, const UiSpace& space, Vector2 offset, const Color& base, bool outline) {
  for (const TextLayout::Glyph& g : layout_.glyphs) {
    Color c = base;
    // A tag colour replaces the label colour but still takes the tint and the label's alpha, so
    // fades reach tagged text. The outline pass ignores tags.
    if (!outline && g.tinted) c = Color(g.color.r * tint_.r, g.color.g * tint_.g, g.color.b * tint_.b, g.color.a * base.a);
    const Font::Glyph& fg = g.font->GetGlyph(g.codepoint, g.pixelSize);
    mesh.SetTexture(g.font->atlas(g.pixelSize).get());
    Rect q = g.quad;
    // Corners run bottom-left, top-left, top-right, bottom-right; uv below must keep the same
    // order.
    Vector2 pos[4] = {space.ToScreen(Vector2(q.xMin(), q.yMin()) + offset),
                      space.ToScreen(Vector2(q.xMin(), q.yMax()) + offset),
                      space.ToScreen(Vector2(q.xMax(), q.yMax()) + offset),
                      space.ToScreen(Vector2(q.xMax(), q.yMin()) + offset)};
    Rect u = fg.uv;
    Vector2 uv[4] = {{u.xMin(), u.yMin()}, {u.xMin(), u.yMax()}, {u.xMax(), u.yMax()}, {u.xMax(), u.yMin()}};
    mesh.AddQuad(pos, uv, c);
  }
}

void TextGraphic::Populate(UiMesh& mesh, const UiSpace& space, float alpha) {
  Color base = DrawColor(alpha);
  if (base.a <= 0.0f || text_.empty()) return;
  // Refreshes layout_, which AddGlyphs reads directly.
  layout();
  if (outlineWidth_ > 0.0f) {
    Color oc = outlineColor_;
    // The outline fades with the text: alpha 0.5 on a half-transparent label gives 0.25. Its four
    // diagonal copies go in before the text so that the text covers them.
    oc.a *= base.a;
    const float w = outlineWidth_;
    const Vector2 offsets[4] = {{w, w}, {-w, w}, {w, -w}, {-w, -w}};
    for (const Vector2& o : offsets) AddGlyphs(mesh, space, o, oc, true);
  }
  AddGlyphs(mesh, space, Vector2(0.0f, 0.0f), base, false);
}

}  // namespace engine
