#pragma once
// The bounds of every download. A server that is slow, silent or sends too much costs a
// time-out or a size error, never the game's memory or an endless wait.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

struct DownloadSettings {
    // Up to the end of the TLS handshake.
    std::chrono::milliseconds connectTimeout{10'000};
    // The whole transfer, redirects included.
    std::chrono::milliseconds totalTimeout{30'000};
    // Bodies larger than these are refused while they arrive.
    size_t maxTextBytes = 256u << 10;
    size_t maxPictureBytes = 8u << 20;
    size_t maxBytesFor(bool picture) const { return picture ? maxPictureBytes : maxTextBytes; }
    // Where the files the game ships lie; see DownloadRequest::shippedFile.
    std::filesystem::path assetsFolder;
    // The libcurl to open when the first download starts; empty: the one the build was made with.
    std::string transferLibrary;
};

inline constexpr long kMaxRedirects = 5;

}  // namespace engine
