#pragma once
// A world with an animation system reading the real controller descriptions, and a stand-in
// horse: the node tree a loaded horse model has (trimmed), with clips whose values tell at a
// glance which clip is playing. Each horse clip holds Body at its own height; Gallop also slides
// Neck along X by its clip time, which shows the playback rate; the jockey clips hold Torso at
// their own height.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationComponents.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ModelClips.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

namespace testing_support {

inline constexpr float kIdleHeight[3] = {1.0f, 1.1f, 1.2f};
inline constexpr float kGallopHeight = 2.0f;
inline constexpr float kJumpHeight = 3.0f;
inline constexpr float kJumpLength = 1.0f;
inline constexpr float kGallopLength = 0.6f;
inline constexpr float kJockeyHeight[3] = {10.0f, 20.0f, 30.0f};  // idle, ride, jump

inline engine::AnimationChannel held(std::string target, engine::Vec3 position, float length) {
    engine::AnimationChannel channel;
    channel.target = std::move(target);
    channel.position.times = {0.0f, length};
    channel.position.values = {position, position};
    return channel;
}

inline std::shared_ptr<const engine::AnimationClip> clip(
    std::string name, std::vector<engine::AnimationChannel> channels) {
    return std::make_shared<const engine::AnimationClip>(std::move(name), std::move(channels));
}

inline std::vector<std::shared_ptr<const engine::AnimationClip>> miniHorseClips() {
    engine::AnimationChannel stride;
    stride.target = "Body/Neck";
    stride.position.times = {0.0f, kGallopLength};
    stride.position.values = {engine::Vec3(0.0f), engine::Vec3(kGallopLength, 0.0f, 0.0f)};
    const char* jockey = "Saddle/Jockey/Torso";
    return {clip("Idle0", {held("Body", {0, kIdleHeight[0], 0}, 2.0f)}),
            clip("Idle1", {held("Body", {0, kIdleHeight[1], 0}, 2.0f)}),
            clip("Idle2", {held("Body", {0, kIdleHeight[2], 0}, 2.0f)}),
            clip("Gallop", {held("Body", {0, kGallopHeight, 0}, kGallopLength), stride}),
            clip("Jump", {held("Body", {0, kJumpHeight, 0}, kJumpLength)}),
            clip("JockeyIdle", {held(jockey, {0, kJockeyHeight[0], 0}, 2.0f)}),
            clip("JockeyRide", {held(jockey, {0, kJockeyHeight[1], 0}, kGallopLength)}),
            clip("JockeyJump", {held(jockey, {0, kJockeyHeight[2], 0}, 0.8f)})};
}

class AnimWorld {
public:
    AnimWorld() { engine::registerAnimationComponents(registry); }

    engine::ComponentRegistry registry;
    engine::World world{engine::BuildSettings{{"test"}, {}, true, "com.tessaly.test", {}, {}},
                        registry};
    engine::AnimationSystem system{world, HR_ASSETS_DIR};

    void run(float seconds, float step = 1.0f / 60.0f) {
        for (float t = 0.0f; t < seconds - 1e-6f; t += step) world.runFrame(step);
    }
};

struct MiniHorse {
    // Builds the horse at the root of the world's scene; `withNeck` false leaves Neck out.
    explicit MiniHorse(engine::World& world, bool withNeck = true) {
        root = &world.createObject("Horse");
        body = &world.createObject("Body", root);
        if (withNeck) neck = &world.createObject("Neck", body);
        engine::SceneObject& saddle = world.createObject("Saddle", root);
        jockeyRoot = &world.createObject("Jockey", &saddle);
        torso = &world.createObject("Torso", jockeyRoot);
        root->add<engine::ModelClips>(miniHorseClips());
        horse = &root->add<engine::AnimationController>("anim/horse.controller.json");
        jockey = &jockeyRoot->add<engine::AnimationController>("anim/jockey.controller.json");
    }

    // The game sets the same parameters on both controllers.
    void setFloat(const char* name, float value) {
        horse->setFloat(name, value);
        jockey->setFloat(name, value);
    }
    void trigger(const char* name) {
        horse->setTrigger(name);
        jockey->setTrigger(name);
    }
    float bodyHeight() const { return body->transform().localPosition().y; }
    float torsoHeight() const { return torso->transform().localPosition().y; }

    engine::SceneObject* root = nullptr;
    engine::SceneObject* body = nullptr;
    engine::SceneObject* neck = nullptr;
    engine::SceneObject* jockeyRoot = nullptr;
    engine::SceneObject* torso = nullptr;
    engine::AnimationController* horse = nullptr;
    engine::AnimationController* jockey = nullptr;
};

}  // namespace testing_support
