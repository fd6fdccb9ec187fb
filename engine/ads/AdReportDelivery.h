#pragma once
// Hands the reports of the world's ad network (whichever is provided as the AdNetwork service
// at the time) to their subscribers at the start of every frame, before input is read. It must
// be the first system of the world, so that a report posted anywhere in a frame, input and
// button clicks included, waits for the next one.

#include "engine/core/FrameSystem.h"

namespace engine {

class World;

class AdReportDelivery : public FrameSystem {
public:
    explicit AdReportDelivery(World& world) : world_(world) {}
    void beginFrame() override;

private:
    World& world_;
};

}  // namespace engine
