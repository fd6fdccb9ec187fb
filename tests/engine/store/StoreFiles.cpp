/*
 * Reads and writes whole files as raw bytes, derives companion file names, and builds store files
 * through SettingsStore itself. Failures are recorded without ending the calling test.
 */
#include "tests/engine/store/StoreFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace engine::store_test {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    EXPECT_TRUE(in.good()) << "cannot read " << file;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(out.good()) << "cannot write " << file;
}

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    // Appends to the name itself, where `/` would add a folder level: "settings.sqlite3" and
    // "-wal" give "settings.sqlite3-wal".
    result += suffix;
    return result;
}

void writeStore(const std::filesystem::path& file, const KeyValues& values) {
    Log log;
    LogCapture quiet(log);
    auto store = SettingsStore::open(file, log);
    for (const auto& [key, value] : values) store->set(key, value);
    EXPECT_TRUE(store->flush());
    // The message after `<<` is evaluated only on failure, when there is at least one line for
    // front() to return.
    EXPECT_TRUE(quiet.lines().empty()) << quiet.lines().front().text;
}

}  // namespace engine::store_test
