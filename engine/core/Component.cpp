/*
 * Passes a component's requests on to its owner object and that object's world, which carry out
 * enabling, destruction and routines. The component itself keeps only flags. The transform, world
 * and routine starts use the owner unchecked, so it must be set first, while setEnabled and
 * destroy tolerate its absence.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}

World& Component::world() const {
    return owner_->world();
}

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (owner_) owner_->world().componentEnabledChanged(*this);
}

void Component::destroy() {
    if (!destroying_ && owner_) owner_->world().markDestroyed(*this);
}

std::string Component::typeName() const {
    return type_ ? type_->name() : cppTypeName(typeid(*this));
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!owner_->activeInHierarchy()) {
        world().log().warning(std::string("a routine was started by ") + typeName() +
                              " on the inactive object '" + owner_->path() + "'; it does not run");
        return {};
    }
    // Set before the start because the routine runs at once and may itself call stopAllRoutines,
    // which skips the scheduler while the flag is false.
    hasRoutines_ = true;
    return world().routines().start(std::move(routine), *this);
}

void Component::stopRoutine(RoutineHandle handle) {
    world().routines().stop(handle);
}

void Component::stopAllRoutines() {
    if (hasRoutines_) world().routines().stopAllOf(*this);
    hasRoutines_ = false;
}

RoutineHandle Component::callAfter(float seconds, std::function<void()> action) {
    hasRoutines_ = true;
    return world().routines().callAfter(seconds, *this, std::move(action));
}

}  // namespace engine
