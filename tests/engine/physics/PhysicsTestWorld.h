#pragma once
// A world with physics for the physics tests: the physics components registered, a log of
// trigger reports, and helpers that build objects with colliders and bodies.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "tests/support/TestScenes.h"

namespace physics_test {

using engine::Vec3;

constexpr float kStep = engine::GameClock::kPhysicsStep;

struct ReportLog {
    std::vector<std::string> lines;
    std::vector<std::string> take() { return std::exchange(lines, {}); }
};

// Writes "<label> <- <other collider's object>" for each report; the label defaults to the
// object's name.
class ReportRecorder : public engine::Component {
public:
    std::string label;
    static void describe(engine::Fields<ReportRecorder>& f) {
        f.field("label", &ReportRecorder::label);
    }

protected:
    void onTriggerEntered(engine::Collider& other) override {
        if (auto* log = world().service<ReportLog>()) {
            log->lines.push_back((label.empty() ? object().name() : label) + " <- " +
                                 other.object().name());
        }
    }
};

// Runs `action` on each report.
class ReportAction : public engine::Component {
public:
    std::function<void(ReportAction& self, engine::Collider& other)> action;

protected:
    void onTriggerEntered(engine::Collider& other) override {
        if (action) action(*this, other);
    }
};

enum class Kind { Static, Kinematic, Dynamic };

class PhysicsTestWorld {
public:
    struct SceneFile {
        std::string name;
        const char* text;
    };

    // Without physics, the test makes the physics world itself. The scene "empty" is always in
    // the build.
    explicit PhysicsTestWorld(bool withPhysics = true, const std::vector<SceneFile>& files = {}) {
        engine::registerPhysicsComponents(registry);
        registry.add<ReportRecorder>("ReportRecorder");
        scenes.write("empty", R"({"objects": []})");
        for (const SceneFile& file : files) scenes.write(file.name, file.text);
        world = std::make_unique<engine::World>(scenes.settings(), registry);
        world->provide(reports);
        if (withPhysics) physics = std::make_unique<engine::PhysicsWorld>(*world);
    }
    ~PhysicsTestWorld() {
        physics.reset();
        world.reset();
    }

    engine::SceneObject& object(std::string name, Vec3 position,
                                engine::SceneObject* parent = nullptr) {
        engine::SceneObject& made = world->createObject(std::move(name), parent);
        made.transform().setPosition(position);
        return made;
    }

    // A box with a report recorder; a body of the kind asked, without gravity.
    engine::SceneObject& box(std::string name, Vec3 position, Kind kind, bool trigger,
                             Vec3 size = Vec3(1.0f)) {
        engine::SceneObject& made = object(std::move(name), position);
        auto& collider = made.add<engine::BoxCollider>();
        collider.setSize(size);
        collider.setTrigger(trigger);
        made.add<ReportRecorder>();
        if (kind != Kind::Static) {
            auto& body = made.add<engine::RigidBody>();
            body.setKinematic(kind == Kind::Kinematic);
            body.setUseGravity(false);
        }
        return made;
    }

    // Frames of exactly one physics step each.
    void steps(int count) {
        for (int i = 0; i < count; ++i) world->runFrame(kStep);
    }

    std::optional<engine::RayHit> rayDown(
        Vec3 from, engine::TriggerHits triggers = engine::TriggerHits::Ignore) {
        return physics->rayCast(from, Vec3(0, -1, 0), 100.0f, engine::kAllLayers, triggers);
    }

    engine::ComponentRegistry registry;
    testing_support::TestScenes scenes;
    ReportLog reports;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::PhysicsWorld> physics;
};

}  // namespace physics_test
