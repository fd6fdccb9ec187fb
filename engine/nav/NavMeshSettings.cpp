#include "engine/nav/NavMeshSettings.h"

#include <cmath>

namespace engine {

bool NavMeshSettings::valid() const {
    auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    // Recast needs at least three voxels of free height to tell floors from ceilings.
    return positive(agentRadius) && positive(agentHeight) && positive(cellSize) &&
           positive(cellHeight) && std::isfinite(maxClimb) && maxClimb >= 0.0f &&
           std::isfinite(maxSlope) && maxSlope >= 0.0f && maxSlope < 90.0f &&
           agentHeight >= 3.0f * cellHeight;
}

}  // namespace engine
