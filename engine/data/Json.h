#pragma once

#include <nlohmann/json.hpp>

namespace engine {

// The document type of scene data and saved records.
using Json = nlohmann::json;

}  // namespace engine
