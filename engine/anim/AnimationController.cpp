/*
 * Turns parameter values set by game code into moved nodes, through a StatePlayer that runs the
 * state machine and a NodeBinding that ties it to the model. Both are built on first use, the
 * player first because the binding needs its graph, and each is tried only once, so a failure
 * lasts for the life of the component. Enabling enlists the controller with the world's
 * AnimationSystem; advance then moves the player on and, when posing, writes the pose to the
 * nodes. Parameter calls go by name through one check that yields an index or -1.
 */
#include "engine/anim/AnimationController.h"

#include <algorithm>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ModelClips.h"
#include "engine/anim/NodeBinding.h"
#include "engine/anim/StatePlayer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// clips() returns a reference, so its empty answer needs a vector that outlives the call.
const std::vector<std::shared_ptr<const AnimationClip>> kNoClips;
}  // namespace

AnimationController::AnimationController() = default;

AnimationController::AnimationController(std::string descriptionPath)
    : controller(std::move(descriptionPath)) {}

AnimationController::~AnimationController() {
    // A controller destroyed while enlisted must leave the system's list first, or the system
    // would be left with a dead entry.
    if (system_) system_->release(*this);
}

void AnimationController::onEnabled() {
    // Read now, so a broken description is reported when the scene comes to life.
    player();
    // Without an animation system the controller stays unlisted; load() has logged that error by
    // now.
    if (AnimationSystem* system = world().service<AnimationSystem>()) system->enlist(*this);
}

void AnimationController::onDisabled() {
    if (system_) system_->release(*this);
}

void AnimationController::load() const {
    AnimationSystem* system = world().service<AnimationSystem>();
    if (!system) {
        world().log().error(object().path() + ": animation controller '" + controller +
                            "' cannot be read: the world has no animation system");
        return;
    }
    std::string problem;
    std::shared_ptr<const ControllerGraph> graph = system->graph(controller, problem);
    if (!graph) {
        world().log().error(object().path() + ": " + problem);
        return;
    }
    player_ = std::make_unique<StatePlayer>(std::move(graph));
}

StatePlayer* AnimationController::player() const {
    if (!loadTried_) {
        // Set before the attempt and kept on failure, so a broken description is logged once and
        // not at every call.
        loadTried_ = true;
        load();
    }
    return player_.get();
}

void AnimationController::bind() const {
    const StatePlayer* playing = player();
    // No warning here, since load() has already logged why there is no player.
    if (!playing) return;
    // The search runs only once, so model clips added above this object afterwards are not picked
    // up.
    const ModelClips* modelClips = object().findInAncestors<ModelClips>();
    const auto warn = [this](const std::string& message) {
        world().log().warning(object().path() + ": animation controller '" + controller +
                              "': " + message);
    };
    if (!modelClips) {
        warn("there are no model clips on this object or above it; nothing will move");
        return;
    }
    binding_ = std::make_unique<NodeBinding>(playing->graph(), *modelClips, warn);
}

NodeBinding* AnimationController::binding() const {
    if (!bindTried_) {
        bindTried_ = true;
        bind();
    }
    return binding_.get();
}

void AnimationController::advance(float seconds, bool posing) {
    StatePlayer* playing = player();
    if (!playing) return;
    NodeBinding* bound = binding();
    // The state machine moves on even when there is no binding or no posing, so its state stays in
    // step with game time; only the work on the nodes is skipped. `bound` may be null here.
    playing->advance(seconds, bound);
    if (!bound || !posing) return;
    playing->pose(*bound, pose_);
    bound->write(pose_);
}

// The key alone decides what counts as a repeat; a different message under a known key is dropped.
void AnimationController::warnOnce(const std::string& key, const std::string& message) const {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    world().log().warning(object().path() + ": animation controller '" + controller + "' " +
                          message);
}

int AnimationController::parameter(std::string_view name, ParameterKind kind) const {
    const StatePlayer* playing = player();
    if (!playing) return -1;  // the description's own error has been logged
    const int index = playing->graph().parameterIndex(name);
    const std::string quoted = "'" + std::string(name) + "'";
    if (index < 0) {
        warnOnce(std::string(name), "has no parameter " + quoted);
        return -1;
    }
    const ParameterKind actual = playing->graph().parameters[static_cast<size_t>(index)].kind;
    if (actual != kind) {
        // The requested kind is part of the key, so one name wrongly used both as a float and as a
        // bool is reported once for each.
        warnOnce(std::string(name) + "/" + std::string(parameterKindName(kind)),
                 "parameter " + quoted + " is of kind " + std::string(parameterKindName(actual)) +
                     ", not " + std::string(parameterKindName(kind)));
        return -1;
    }
    return index;
}

void AnimationController::setFloat(std::string_view name, float value) {
    // An index of 0 or more means player() has succeeded, so player_ can be used directly. The
    // other getters and setters rely on the same rule.
    if (int i = parameter(name, ParameterKind::Float); i >= 0) player_->value(i).number = value;
}

float AnimationController::getFloat(std::string_view name) const {
    const int i = parameter(name, ParameterKind::Float);
    return i >= 0 ? player_->value(i).number : 0.0f;
}

void AnimationController::setInteger(std::string_view name, int32_t value) {
    if (int i = parameter(name, ParameterKind::Integer); i >= 0) player_->value(i).integer = value;
}

int32_t AnimationController::getInteger(std::string_view name) const {
    const int i = parameter(name, ParameterKind::Integer);
    return i >= 0 ? player_->value(i).integer : 0;
}

void AnimationController::setBool(std::string_view name, bool value) {
    if (int i = parameter(name, ParameterKind::Bool); i >= 0) player_->value(i).flag = value;
}

bool AnimationController::getBool(std::string_view name) const {
    const int i = parameter(name, ParameterKind::Bool);
    return i >= 0 && player_->value(i).flag;
}

void AnimationController::setTrigger(std::string_view name) {
    // Triggers and bools share the flag field; the kind check in parameter() is what keeps setBool
    // from changing a trigger.
    if (int i = parameter(name, ParameterKind::Trigger); i >= 0) player_->value(i).flag = true;
}

void AnimationController::resetTrigger(std::string_view name) {
    if (int i = parameter(name, ParameterKind::Trigger); i >= 0) player_->value(i).flag = false;
}

const std::vector<std::shared_ptr<const AnimationClip>>& AnimationController::clips() const {
    // Asking for the clips may itself read the description and bind the model, so no frame has to
    // run first.
    const NodeBinding* bound = binding();
    return bound ? bound->foundClips() : kNoClips;
}

std::string_view AnimationController::currentState() const {
    const StatePlayer* playing = player();
    if (!playing) return {};
    return playing->graph().states[static_cast<size_t>(playing->state())].name;
}

}  // namespace engine
