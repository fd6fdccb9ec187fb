/*
 * Packs a finished tile behind a fixed header and turns such a file back into a NavMesh. Loading
 * moves from whether the file can be read, through whether its bytes are well formed, to whether
 * it belongs to the caller's input. A failed check logs its reason and returns null, so the caller
 * has one fallback for all of them. Writer and reader share Header and fingerprintOf, so a change
 * to either makes existing files unreadable and calls for a new kBakedNavMeshVersion.
 */
#include "engine/nav/detail/BakedNavMeshFile.h"

#include <cstring>
#include <string>
#include <system_error>

#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"
#include "engine/nav/detail/Fingerprint.h"
#include "engine/nav/detail/TileCheck.h"

namespace engine::detail {

namespace {

constexpr char kMagic[8] = {'H', 'R', 'N', 'A', 'V', 'M', 'S', 'H'};

struct Header {
    char magic[8];
    uint32_t version;
    uint32_t tileBytes;
    uint64_t inputFingerprint;
    uint64_t tileFingerprint;
};
// The header is copied to and from the file as one block, so its fields must fill it exactly: 8 +
// 4 + 4 + 8 + 8 = 32. Padding would shift the tile and write bytes that belong to no field.
static_assert(sizeof(Header) == 32, "the file layout has no padding");

uint64_t fingerprintOf(std::span<const unsigned char> tile) {
    Fingerprint f;
    f.add(tile);
    return f.value();
}

// Why the file's bytes cannot be the mesh of any input; empty when they can.
std::string formatProblem(std::span<const unsigned char> bytes, const Header& header) {
    // Checked first, since the other fields mean nothing in a foreign file.
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) {
        return "it is not a baked navigation mesh";
    }
    if (header.version != kBakedNavMeshVersion) {
        return "it is of format version " + std::to_string(header.version) + ", not " +
               std::to_string(kBakedNavMeshVersion);
    }
    // Needs at least a whole header in `bytes`; loadBakedNavMesh tests that before calling.
    const std::span<const unsigned char> tile = bytes.subspan(sizeof(Header));
    if (header.tileBytes != tile.size()) {
        return "it should hold " + std::to_string(header.tileBytes) + " bytes of tile, it holds " +
               std::to_string(tile.size()) + " (cut short or added to)";
    }
    if (fingerprintOf(tile) != header.tileFingerprint) return "its tile is damaged";
    // A matching fingerprint only shows that the tile is what was written, so its contents are
    // still examined.
    return tileDataProblem(tile);
}

}  // namespace

std::vector<unsigned char> encodeBakedNavMesh(uint64_t inputFingerprint,
                                              std::span<const unsigned char> tile) {
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.version = kBakedNavMeshVersion;
    header.tileBytes = static_cast<uint32_t>(tile.size());
    header.inputFingerprint = inputFingerprint;
    header.tileFingerprint = fingerprintOf(tile);
    std::vector<unsigned char> bytes(sizeof header + tile.size());
    std::memcpy(bytes.data(), &header, sizeof header);
    // An empty vector or span may have a null data pointer, which memcpy does not allow even for
    // zero bytes.
    if (!tile.empty()) std::memcpy(bytes.data() + sizeof header, tile.data(), tile.size());
    return bytes;
}

std::unique_ptr<NavMesh> loadBakedNavMesh(const std::filesystem::path& file,
                                          uint64_t inputFingerprint, Log& log) {
    const std::string name = "the baked mesh " + file.string();
    std::error_code missing;
    // With an error code this overload does not throw; a path that cannot be queried also gives
    // false and counts as missing.
    if (!std::filesystem::exists(file, missing)) {
        log.debug("navigation mesh: there is no baked mesh " + file.string() +
                  "; building the mesh now");
        return nullptr;
    }
    std::vector<unsigned char> bytes;
    std::string problem;
    if (!readFileBytes(file, kMaxBakedNavMeshBytes, bytes, problem)) {
        log.error("navigation mesh: " + name + " cannot be used: " + problem +
                  "; building the mesh now");
        return nullptr;
    }
    Header header{};
    if (bytes.size() < sizeof header) {
        problem = "it holds " + std::to_string(bytes.size()) + " bytes, fewer than its header";
    } else {
        std::memcpy(&header, bytes.data(), sizeof header);
        problem = formatProblem(bytes, header);
    }
    if (!problem.empty()) {
        log.error("navigation mesh: " + name + " cannot be used: " + problem +
                  "; building the mesh now");
        return nullptr;
    }
    // Compared only once the format holds, so a damaged tile is reported as damage and not as a
    // changed scene.
    if (header.inputFingerprint != inputFingerprint) {
        log.debug("navigation mesh: " + name +
                  " was made from other walkable ground or settings than the scene has now; "
                  "building the mesh now");
        return nullptr;
    }
    std::unique_ptr<NavMesh> mesh = NavMesh::fromTile(std::span(bytes).subspan(sizeof header), log);
    if (!mesh) log.error("navigation mesh: " + name + " was refused; building the mesh now");
    return mesh;
}

}  // namespace engine::detail
