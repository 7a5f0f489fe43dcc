#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

// A TrueType font rasterised on the CPU into one glyph atlas per pixel size (works headless).
// Glyph metrics are in pixels, y up, relative to the pen on the baseline.
class Font {
public:
    struct Glyph {
        Rect uv;          // 0..1 in atlas(pixelSize), v up; empty for blanks
        Vector2 size;     // bitmap size, pixels
        Vector2 offset;   // from the pen on the baseline to the bitmap's bottom-left corner
        float advance = 0.0f;  // pen advance, pixels
    };

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Loaded once per path; null + logged error when the file is missing or not a font.
    static std::shared_ptr<Font> Load(const std::string& ttfPath);
    // Quicksand Regular, else DejaVu Sans. Null only when neither is installed.
    static std::shared_ptr<Font> Default();
    // Quicksand Bold, else DejaVu Sans Bold, else Default().
    static std::shared_ptr<Font> DefaultBold();

    // Codepoints the font lacks map to its missing-glyph box. The reference stays valid for the
    // font's lifetime; uv values may move when the atlas grows (atlas(pixelSize)->version() changes).
    const Glyph& GetGlyph(std::uint32_t codepoint, int pixelSize);
    float Kerning(std::uint32_t left, std::uint32_t right, int pixelSize) const;
    float LineHeight(int pixelSize) const;  // ascent - descent + line gap
    float Ascent(int pixelSize) const;      // above the baseline, positive
    float Descent(int pixelSize) const;     // below the baseline, negative
    bool HasGlyph(std::uint32_t codepoint) const;
    // Width of one line of UTF-8 text (advances and kerning).
    float MeasureWidth(const std::string& utf8, int pixelSize);
    std::shared_ptr<Texture> atlas(int pixelSize);
    const std::string& path() const { return path_; }
    // Codepoints this font lacks are taken from the fall-back font (Default() uses DejaVu).
    void SetFallback(std::shared_ptr<Font> fallback) { fallback_ = std::move(fallback); }

    // Decodes UTF-8; malformed bytes become U+FFFD.
    static std::vector<std::uint32_t> DecodeUtf8(const std::string& text);

private:
    struct Impl;
    struct SizeAtlas;
    Font();
    SizeAtlas& AtlasFor(int pixelSize);
    std::unique_ptr<Impl> impl_;
    std::map<int, std::unique_ptr<SizeAtlas>> atlases_;
    std::string path_;
    std::shared_ptr<Font> fallback_;
};

}  // namespace engine
