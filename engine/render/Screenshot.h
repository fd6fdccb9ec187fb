#pragma once
// Writes a picture to a PNG file.

#include <filesystem>
#include <string>

#include "engine/math/Image.h"

namespace engine {

// Writes `picture` (3 or 4 channels, rows from the top) to `file`, making its folder when
// needed. Returns an empty text on success, otherwise what went wrong.
std::string writePng(const Image& picture, const std::filesystem::path& file);

}  // namespace engine
