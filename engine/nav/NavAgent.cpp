/*
 * Holds an agent's wishes and passes them to the Navigation it is enrolled with, which writes
 * slot, placement and velocity back into it. Enabling enrolls the agent and disabling withdraws
 * it, so while navigation_ is null the mesh queries answer false and a destination is merely
 * stored.
 */
#include "engine/nav/NavAgent.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "engine/nav/detail/Crowd.h"

namespace engine {

void NavAgent::describe(Fields<NavAgent>& f) {
    f.field("speed", &NavAgent::speed)
        .field("acceleration", &NavAgent::acceleration)
        .field("turningSpeed", &NavAgent::turningSpeed)
        .field("radius", &NavAgent::radius);
}

bool NavAgent::setDestination(const Vec3& point) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) {
        world().log().error("NavAgent on '" + object().path() +
                            "': a destination that is not a finite point; it keeps its course");
        return false;
    }
    if (navigation_) return navigation_->steer(*this, point);
    destination_ = point;
    hasDestination_ = true;
    return true;
}

bool NavAgent::isOnMesh() const {
    // A slot of 0 or more exists only while there is a crowd, so this test also guards the use of
    // crowd_.
    return navigation_ && slot_ >= 0 && navigation_->crowd_->onMesh(slot_);
}

bool NavAgent::noMeshPointNear() const {
    return navigation_ && placement_ == Placement::Off && noMeshPointNear_;
}

void NavAgent::warp(const Vec3& point) {
    transform().setPosition(point);
    // unseat() leaves the carried velocity alone. Without this line a disabled agent would start
    // again at its old speed after the warp.
    carriedVelocity_ = Vec3(0.0f);
    if (navigation_) navigation_->unseat(*this);
}

bool NavAgent::isOnOffMeshLink() const {
    return navigation_ && slot_ >= 0 && navigation_->crowd_->onLink(slot_);
}

void NavAgent::onEnabled() {
    Navigation* navigation = world().service<Navigation>();
    if (!navigation) {
        if (!warnedNoService_) {
            world().log().error("NavAgent on '" + object().path() +
                                "' has no Navigation in its world; it stays put");
        }
        warnedNoService_ = true;
        return;
    }
    navigation->enroll(*this);
}

void NavAgent::onDisabled() {
    if (navigation_) navigation_->withdraw(*this);
}

}  // namespace engine
