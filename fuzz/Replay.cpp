// Runs a fuzz target's entry point once over every file in the folders (and files) named on
// the command line, as libFuzzer does with a corpus, so the test suite keeps every seed and
// every fixed finding passing in a build without clang. A crash or a broken promise ends the run
// like it ends a fuzzing run; a folder that is missing, or nothing to replay at all, is an error.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// Every regular file below `place` (or `place` itself), in name order so runs repeat.
bool collect(const std::filesystem::path& place, std::vector<std::filesystem::path>& files) {
    std::error_code error;
    if (std::filesystem::is_regular_file(place, error)) {
        files.push_back(place);
        return true;
    }
    if (!std::filesystem::is_directory(place, error)) return false;
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(place, error)) {
        if (entry.is_regular_file()) found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
    return !error;
}

std::vector<uint8_t> contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        if (!collect(argv[i], files)) {
            std::fprintf(stderr, "replay: cannot read '%s'\n", argv[i]);
            return 2;
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "replay: nothing to replay\n");
        return 2;
    }
    for (const auto& file : files) {
        std::printf("replaying %s\n", file.c_str());
        std::fflush(stdout);
        const std::vector<uint8_t> bytes = contents(file);
        // libFuzzer never passes a null pointer, even for an empty input.
        const uint8_t empty = 0;
        LLVMFuzzerTestOneInput(bytes.empty() ? &empty : bytes.data(), bytes.size());
    }
    std::printf("replay: %zu inputs\n", files.size());
    return 0;
}
