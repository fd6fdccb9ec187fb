#pragma once
// An empty world with default build settings, for benchmarks that drive the engine directly.

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

namespace bench {

struct BenchWorld {
    engine::ComponentRegistry registry;
    engine::World world{engine::BuildSettings{{"bench"}, {}, true, "com.tessaly.bench", {}, {}},
                        registry};
};

}  // namespace bench
