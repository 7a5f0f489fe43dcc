/*
 * Keeps RGBA bytes in step with their dimensions and gives each image an id and a version, by
 * which a consumer can tell a new image from a changed one. Replacing the image or really changing
 * filter or wrap raises the version; single-pixel writes do not, so a batch needs one MarkChanged
 * call at its end. Destruction reports the id through one process-wide hook.
 */
#include "engine/render/Texture.h"

#include <atomic>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Ids count up and are not handed back when a texture dies; the atomic increment keeps them
// distinct across threads.
std::atomic<std::uint64_t> nextTextureId{1};
void (*releaseHook)(std::uint64_t) = nullptr;

// Widening before multiplying avoids int overflow. A 2x3 image needs 2 * 3 * 4 = 24 bytes.
bool SizeMatches(int width, int height, std::size_t count) {
    return width > 0 && height > 0 && count == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
}
}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)), id_(nextTextureId++) {
    if (!SizeMatches(width_, height_, pixels_.size())) {
        // Keep the object usable: a size that disagrees with the data becomes a 1x1 white image.
        width_ = height_ = 1;
        pixels_.assign(4, 255);
    }
}

Texture::~Texture() {
    if (releaseHook) releaseHook(id_);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    // Checked before construction because the constructor would turn a mismatch into a white pixel
    // without reporting it.
    if (!SizeMatches(width, height, rgba.size())) {
        Log::Error("Texture::FromPixels: " + std::to_string(width) + "x" + std::to_string(height) + " needs " +
                   std::to_string(static_cast<long long>(width) * height * 4) + " bytes, got " +
                   std::to_string(rgba.size()));
        return nullptr;
    }
    return std::make_shared<Texture>(width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::White() {
    static std::shared_ptr<Texture> white = [] {
        auto t = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>(4, 255));
        t->SetName("White");
        return t;
    }();
    return white;
}

void Texture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    if (!SizeMatches(width, height, rgba.size())) {
        Log::Error("Texture::SetPixels: size " + std::to_string(width) + "x" + std::to_string(height) +
                   " does not match " + std::to_string(rgba.size()) + " bytes");
        return;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    ++version_;
}

void Texture::SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // In an image 10 pixels wide, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4u;
    pixels_[i] = r;
    pixels_[i + 1] = g;
    pixels_[i + 2] = b;
    pixels_[i + 3] = a;
}

void Texture::SetFilter(TextureFilter f) {
    if (f == filter_) return;
    filter_ = f;
    ++version_;
}

void Texture::SetWrap(TextureWrap w) {
    if (w == wrap_) return;
    wrap_ = w;
    ++version_;
}

void Texture::SetReleaseHook(void (*hook)(std::uint64_t id)) { releaseHook = hook; }

}  // namespace engine
