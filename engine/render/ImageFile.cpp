/*
 * Moves RGBA images between files and memory, turning the row order over on the way. Loading
 * decodes, flips and wraps the pixels in a new Texture; saving checks the size, flips back and
 * encodes. Both report failure through the error string and leave it untouched on success.
 */
#include "engine/render/ImageFile.h"

#include <cstring>

#include "engine/data/Assets.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {
// Row y lands at height - 1 - y, so with height 3 row 0 goes to 2 and row 1 stays.
std::vector<std::uint8_t> FlipRows(const std::uint8_t* data, int width, int height) {
    std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> out(row * height);
    for (int y = 0; y < height; ++y) std::memcpy(&out[row * (height - 1 - y)], data + row * y, row);
    return out;
}
}  // namespace

std::shared_ptr<Texture> ImageFile::LoadPng(const std::string& path, std::string& error) {
    std::string file = Assets::ResolvePath(path);
    int w = 0, h = 0, channels = 0;
    // The final 4 forces RGBA whatever the file holds, matching the row size in FlipRows.
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!data) {
        error = "cannot read image \"" + file + "\" (" + (stbi_failure_reason() ? stbi_failure_reason() : "unknown") + ")";
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(w, h, FlipRows(data, w, h));
    stbi_image_free(data);
    texture->SetName(path);
    return texture;
}

bool ImageFile::SavePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgbaBottomUp,
                        std::string& error) {
    // FlipRows reads width * height * 4 bytes, so a 2 x 2 image must bring exactly 16.
    if (width <= 0 || height <= 0 || rgbaBottomUp.size() != static_cast<std::size_t>(width) * height * 4) {
        error = "bad image size for \"" + path + "\"";
        return false;
    }
    std::vector<std::uint8_t> topDown = FlipRows(rgbaBottomUp.data(), width, height);
    if (!stbi_write_png(path.c_str(), width, height, 4, topDown.data(), width * 4)) {
        error = "cannot write \"" + path + "\"";
        return false;
    }
    return true;
}

}  // namespace engine
