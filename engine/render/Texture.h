#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TextureFilter { Bilinear, Point };
enum class TextureWrap { Clamp, Repeat };

// An RGBA8 image kept on the CPU; the renderer uploads it on first use and again whenever
// `version()` changes. Rows run bottom to top (row 0 is the bottom of the image), matching
// texture coordinates with v = 0 at the bottom.
class Texture {
public:
    Texture(int width, int height, std::vector<std::uint8_t> rgba);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Null (with a logged error) when the size does not match the pixel count.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<std::uint8_t> rgba);
    // A 1x1 white texture, shared.
    static std::shared_ptr<Texture> White();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Replaces the whole image (size may change); bumps version().
    void SetPixels(int width, int height, std::vector<std::uint8_t> rgba);
    // Writes one RGBA pixel; call MarkChanged() after a batch of writes.
    void SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    void MarkChanged() { ++version_; }
    std::uint64_t version() const { return version_; }

    TextureFilter filter() const { return filter_; }
    void SetFilter(TextureFilter f);
    TextureWrap wrap() const { return wrap_; }
    void SetWrap(TextureWrap w);

    const std::string& name() const { return name_; }
    void SetName(const std::string& n) { name_ = n; }

    // Process-unique id, used by the renderer to key its GPU copies.
    std::uint64_t id() const { return id_; }
    // Called with the id of every destroyed texture (the renderer frees its GPU copy).
    static void SetReleaseHook(void (*hook)(std::uint64_t id));

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
    std::uint64_t id_ = 0;
    TextureFilter filter_ = TextureFilter::Bilinear;
    TextureWrap wrap_ = TextureWrap::Clamp;
    std::string name_;
};

}  // namespace engine
