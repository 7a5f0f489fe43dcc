/*
 * Loads TrueType files with stb_truetype and rasterises glyphs on demand into one growing atlas
 * per pixel size. GetGlyph returns a cached glyph, or picks this font or its fall-back as the
 * source, finds room on the current shelf, copies the coverage in and stores the metrics. Load
 * shares fonts by path through weak pointers, while Default and DefaultBold hold on to theirs.
 * MeasureWidth goes through GetGlyph, so measuring text also fills the atlas.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {
constexpr int kPadding = 1;
constexpr const char* kQuicksand = "/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf";
constexpr const char* kQuicksandBold = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

bool FileExists(const char* path) { return std::ifstream(path).good(); }
}  // namespace

struct Font::Impl {
    // info points into these bytes, so they must stay in place and unchanged as long as the font
    // is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    // Turns font units into pixels by the em square: at 1000 units per em and 20 pixels the factor
    // is 0.02, so an ascent of 800 becomes 16 pixels.
    float Scale(int pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize)); }
};

// One atlas per pixel size, packed in shelves from the bottom row up (rows are bottom to top).
struct Font::SizeAtlas {
    std::shared_ptr<Texture> texture;
    std::map<std::uint32_t, Glyph> glyphs;
    std::map<std::uint32_t, Vector2> pixelOrigin;  // bottom-left pixel of each bitmap
    int width = 0, height = 0;
    // The next bitmap goes at (shelfX, shelfY); shelfHeight is the tallest bitmap on the current
    // shelf and decides where the next shelf starts.
    int shelfX = kPadding, shelfY = kPadding, shelfHeight = 0;
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& ttfPath) {
    static std::map<std::string, std::weak_ptr<Font>> cache;
    // An unknown or expired path yields null here and is loaded. A failed load leaves the entry
    // empty, so the next call tries again and logs again.
    if (auto cached = cache[ttfPath].lock()) return cached;
    std::ifstream in(ttfPath, std::ios::binary);
    if (!in) {
        Log::Error("Font::Load: cannot open \"" + ttfPath + "\"");
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    font->impl_->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const unsigned char* bytes = font->impl_->data.data();
    // stb is given no length, so data too short for a font header is refused before it reads any
    // of it.
    int offset = font->impl_->data.size() >= 12 ? stbtt_GetFontOffsetForIndex(bytes, 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&font->impl_->info, bytes, offset)) {
        Log::Error("Font::Load: \"" + ttfPath + "\" is not a TrueType font");
        return nullptr;
    }
    stbtt_GetFontVMetrics(&font->impl_->info, &font->impl_->ascent, &font->impl_->descent, &font->impl_->lineGap);
    font->path_ = ttfPath;
    cache[ttfPath] = font;
    return font;
}

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font = [] {
        // Checked first because Load logs an error for a missing file, while a font that is not
        // installed is an expected case here.
        std::shared_ptr<Font> dejavu = FileExists(kDejaVu) ? Load(kDejaVu) : nullptr;
        std::shared_ptr<Font> primary = FileExists(kQuicksand) ? Load(kQuicksand) : nullptr;
        if (!primary) return dejavu;
        primary->SetFallback(dejavu);
        return primary;
    }();
    return font;
}

std::shared_ptr<Font> Font::DefaultBold() {
    static std::shared_ptr<Font> font = [] {
        std::shared_ptr<Font> dejavu = FileExists(kDejaVuBold) ? Load(kDejaVuBold) : nullptr;
        std::shared_ptr<Font> primary = FileExists(kQuicksandBold) ? Load(kQuicksandBold) : nullptr;
        if (!primary) primary = dejavu;
        if (!primary) return Default();
        // When DejaVu is itself the primary it gets no fall-back, since a font holding a shared
        // pointer to itself would never be freed.
        if (primary != dejavu) primary->SetFallback(dejavu ? dejavu : Default());
        return primary;
    }();
    return font;
}

bool Font::HasGlyph(std::uint32_t codepoint) const {
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint)) != 0;
}

float Font::Ascent(int pixelSize) const { return impl_->ascent * impl_->Scale(pixelSize); }
float Font::Descent(int pixelSize) const { return impl_->descent * impl_->Scale(pixelSize); }
float Font::LineHeight(int pixelSize) const {
    return (impl_->ascent - impl_->descent + impl_->lineGap) * impl_->Scale(pixelSize);
}

float Font::Kerning(std::uint32_t left, std::uint32_t right, int pixelSize) const {
    // The kerning data knows only this font's glyphs, so a pair with a glyph from the fall-back
    // gets none.
    if (!HasGlyph(left) || !HasGlyph(right)) return 0.0f;
    int k = stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left), static_cast<int>(right));
    return k * impl_->Scale(pixelSize);
}

Font::SizeAtlas& Font::AtlasFor(int pixelSize) {
    auto& slot = atlases_[pixelSize];
    if (!slot) {
        slot = std::make_unique<SizeAtlas>();
        slot->width = pixelSize > 48 ? 1024 : 512;
        slot->height = 128;
        slot->texture = std::make_shared<Texture>(slot->width, slot->height,
                                                  std::vector<std::uint8_t>(static_cast<std::size_t>(slot->width) * 128 * 4, 0));
        slot->texture->SetName("Font atlas " + std::to_string(pixelSize));
    }
    return *slot;
}

std::shared_ptr<Texture> Font::atlas(int pixelSize) { return AtlasFor(std::max(pixelSize, 1)).texture; }

namespace {

// Doubles the atlas height; existing pixels keep their rows, so only v coordinates shrink.
void GrowAtlas(Texture& texture, int& height, std::map<std::uint32_t, Font::Glyph>& glyphs) {
    int width = texture.width();
    std::vector<std::uint8_t> pixels = texture.pixels();
    // Rows are stored bottom first, so the added zero rows extend the atlas upwards. A glyph at
    // row 64 of 128 has v = 0.5 before and 64 / 256 = 0.25 after.
    pixels.resize(static_cast<std::size_t>(width) * height * 2 * 4, 0);
    for (auto& entry : glyphs) {
        entry.second.uv.y *= 0.5f;
        entry.second.uv.height *= 0.5f;
    }
    height *= 2;
    texture.SetPixels(width, height, std::move(pixels));
}

}  // namespace

const Font::Glyph& Font::GetGlyph(std::uint32_t codepoint, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    SizeAtlas& a = AtlasFor(pixelSize);
    auto found = a.glyphs.find(codepoint);
    if (found != a.glyphs.end()) return found->second;

    // Rasterise from this font, or from the fall-back when only it has the codepoint.
    const Impl* source = impl_.get();
    // Only one step of fall-back is tried. If neither font has the codepoint, the source stays
    // this font and glyph index 0 supplies its missing-glyph box.
    if (!HasGlyph(codepoint) && fallback_ && fallback_->HasGlyph(codepoint)) source = fallback_->impl_.get();
    float scale = source->Scale(pixelSize);
    int glyphIndex = stbtt_FindGlyphIndex(&source->info, static_cast<int>(codepoint));
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&source->info, glyphIndex, &advance, &lsb);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&source->info, glyphIndex, scale, scale, &x0, &y0, &x1, &y1);
    int w = std::max(x1 - x0, 0), h = std::max(y1 - y0, 0);

    Glyph glyph;
    glyph.advance = advance * scale;
    glyph.size = Vector2(static_cast<float>(w), static_cast<float>(h));
    glyph.offset = Vector2(static_cast<float>(x0), static_cast<float>(-y1));  // stb's y grows downwards
    if (w > 0 && h > 0 && w + 2 * kPadding <= a.width) {
        // With width 512, shelfX 500 and w 12, 500 + 12 + 1 = 513 does not fit, so a new shelf
        // starts above the tallest bitmap of this one.
        if (a.shelfX + w + kPadding > a.width) {
            a.shelfX = kPadding;
            a.shelfY += a.shelfHeight + kPadding;
            a.shelfHeight = 0;
        }
        while (a.shelfY + h + kPadding > a.height) GrowAtlas(*a.texture, a.height, a.glyphs);
        std::vector<unsigned char> bitmap(static_cast<std::size_t>(w) * h);
        stbtt_MakeGlyphBitmap(&source->info, bitmap.data(), w, h, w, scale, scale, glyphIndex);
        for (int row = 0; row < h; ++row) {
            for (int col = 0; col < w; ++col) {
                std::uint8_t c = bitmap[static_cast<std::size_t>(row) * w + col];
                // stb's first row is the top one while the atlas runs upwards, so rows are written
                // in reverse. Colour is plain white and alpha holds the coverage, which lets a
                // vertex colour tint the text.
                a.texture->SetPixel(a.shelfX + col, a.shelfY + (h - 1 - row), 255, 255, 255, c);
            }
        }
        a.texture->MarkChanged();
        // Has to follow the grow loop: this glyph is not in the map yet, so GrowAtlas would not
        // rescale its uv.
        glyph.uv = Rect(static_cast<float>(a.shelfX) / a.width, static_cast<float>(a.shelfY) / a.height,
                        static_cast<float>(w) / a.width, static_cast<float>(h) / a.height);
        a.shelfX += w + kPadding;
        a.shelfHeight = std::max(a.shelfHeight, h);
    } else {
        // Blanks such as a space, and bitmaps too wide for the atlas, draw nothing but keep their
        // advance and are cached like the rest.
        glyph.size = Vector2::zero();
    }
    return a.glyphs.emplace(codepoint, glyph).first->second;
}

float Font::MeasureWidth(const std::string& utf8, int pixelSize) {
    std::vector<std::uint32_t> cps = DecodeUtf8(utf8);
    float width = 0.0f;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        width += GetGlyph(cps[i], pixelSize).advance;
        if (i + 1 < cps.size()) width += Kerning(cps[i], cps[i + 1], pixelSize);
    }
    return width;
}

std::vector<std::uint32_t> Font::DecodeUtf8(const std::string& text) {
    std::vector<std::uint32_t> out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned char c = s[i];
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= n) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        std::uint32_t cp = extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // For the euro sign, bytes E2 82 AC, cp goes from 2 to 2 * 64 + 2 = 130 and then to
            // 130 * 64 + 44 = 8364, which is U+20AC.
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips only the lead byte, so the byte that broke the sequence is decoded afresh and
            // valid text after it survives.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

}  // namespace engine
