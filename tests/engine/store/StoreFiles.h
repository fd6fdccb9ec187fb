#pragma once
// Reading and writing whole files, and writing a store file with known contents.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::store_test {

using KeyValues = std::vector<std::pair<std::string, int32_t>>;

std::string readFile(const std::filesystem::path& file);
void writeFile(const std::filesystem::path& file, std::string_view bytes);
std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix);

// Writes `values` through a store and closes it, leaving a complete, checkpointed file.
void writeStore(const std::filesystem::path& file, const KeyValues& values);

}  // namespace engine::store_test
