// A baked navigation mesh's tile on any bytes: refused with a reason, or a mesh that Detour's
// queries and a crowd walk without reading outside it. The inputs are baked files whose 32-byte
// header is passed over: its fingerprint of the tile would stop nearly every changed input before
// the tile check this target is for.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/detail/Crowd.h"
#include "engine/nav/detail/NavMesh.h"
#include "engine/nav/detail/TileCheck.h"
#include "fuzz/FuzzCheck.h"

namespace {

constexpr size_t kFileHeader = 32;

// Points about the mesh: its corners, its middle and beyond its edges.
std::vector<engine::Vec3> probesOf(const dtMeshHeader& header) {
    const engine::Vec3 low(header.bmin[0], header.bmin[1], header.bmin[2]);
    const engine::Vec3 high(header.bmax[0], header.bmax[1], header.bmax[2]);
    const engine::Vec3 middle = 0.5f * (low + high);
    return {low, high, middle, middle + (high - low), engine::Vec3(low.x, middle.y, high.z)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kFileHeader) return 0;
    const std::span<const unsigned char> tile(data + kFileHeader, size - kFileHeader);
    if (!engine::detail::tileDataProblem(tile).empty()) return 0;
    engine::Log log;
    log.setThreshold(engine::LogLevel::Off);
    const auto mesh = engine::detail::NavMesh::fromTile(tile, log);
    if (!mesh) return 0;  // Detour's own refusal, with its status
    fuzz::check(mesh->polygonCount() > 0, "an accepted tile has polygons");
    dtMeshHeader header;
    std::memcpy(&header, tile.data(), sizeof header);
    const std::vector<engine::Vec3> probes = probesOf(header);
    for (const engine::Vec3& probe : probes) mesh->nearest(probe, engine::Vec3(50.0f));
    const auto crowd = engine::detail::Crowd::create(*mesh, 2, 1.0f, log);
    const auto start = mesh->nearest(probes[0], engine::Vec3(1000.0f));
    const auto goal = mesh->nearest(probes[1], engine::Vec3(1000.0f));
    if (!crowd || !start || !goal) return 0;
    const int slot =
        crowd->add(start->point, {.speed = 10.0f, .acceleration = 20.0f}, engine::Vec3(0.0f));
    if (slot < 0) return 0;
    crowd->moveTo(slot, *goal);
    for (int step = 0; step < 10; ++step) crowd->update(0.1f);
    return 0;
}
