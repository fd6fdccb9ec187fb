#pragma once
// Writing one generated file: into a temporary file next to it, then renamed over the old one,
// so a build stopped halfway never leaves a truncated asset that looks up to date.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace assetgen {

// Creates missing folders. On failure returns false and says why in `error`.
bool writeFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                         std::string& error);

}  // namespace assetgen
