#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

// PNG files in and out (rows bottom to top in memory, top to bottom in the file).
class ImageFile {
public:
    // Path relative to the content folder or absolute. Null with `error` set on failure.
    static std::shared_ptr<Texture> LoadPng(const std::string& path, std::string& error);
    static bool SavePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgbaBottomUp,
                        std::string& error);
};

}  // namespace engine
