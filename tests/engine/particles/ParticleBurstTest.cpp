// Particle bursts: what a play throws, how particles move, grow, fade and die on game time, the
// shared generator, the cap, unusable designer values, switching off, and scene files.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleBurst.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/particles/ParticleSystem.h"
#include "tests/support/TestScenes.h"

namespace {

using engine::Particle;
using engine::ParticleBurst;
using engine::Vec3;

// The frame counts below depend on this step: 10 frames are 0.2 s, 25 are 0.5 s and 50 are 1 s.
constexpr float kFrame = 1.0f / 50.0f;
// Away from zero on every axis, so particles thrown from the world's origin instead of the object
// would be noticed.
const Vec3 kOrigin{1.0f, 2.0f, -3.0f};

// Gives each test a seeded world with a particle system. The system is declared after the world it
// refers to, so it is destroyed first, and it sits behind a pointer so that a test can end it
// early.
class Bursts : public testing::Test {
protected:
    Bursts() { engine::registerParticleComponents(registry); }

    // A burst on an object at kOrigin in `in` (the fixture's world by default).
    ParticleBurst& burst(engine::World* in = nullptr) {
        // A burst made in another world needs a particle system there as well; the fixture's own
        // system serves only the fixture's world.
        engine::World& target = in ? *in : *world;
        auto& object = target.createObject("dust");
        object.transform().setPosition(kOrigin);
        return object.add<ParticleBurst>();
    }
    void frames(int count, engine::World* in = nullptr) {
        for (int i = 0; i < count; ++i) (in ? *in : *world).runFrame(kFrame);
    }

    engine::ComponentRegistry registry;
    testing_support::TestScenes scenes;
    // The seed 11 is repeated where a test builds a matching generator or world; change them
    // together.
    std::unique_ptr<engine::World> world =
        std::make_unique<engine::World>(scenes.settings(), registry, 11u);
    std::unique_ptr<engine::ParticleSystem> system =
        std::make_unique<engine::ParticleSystem>(*world);
};

float degreesFromUp(const Vec3& v) {
    // Rounding can push the dot product of two unit vectors slightly above 1, where acos gives
    // NaN, hence the min. The vector must not be zero, as it could not be normalised.
    return glm::degrees(std::acos(std::min(1.0f, glm::dot(glm::normalize(v), engine::axes::up))));
}

TEST_F(Bursts, APlayThrowsItsCountFromTheObjectInsideTheCone) {
    ParticleBurst& dust = burst();
    dust.count = 40;
    dust.spread = 30.0f;
    EXPECT_FALSE(dust.playing());
    dust.play();
    ASSERT_EQ(dust.particles().size(), 40u);
    EXPECT_TRUE(dust.playing());
    float widest = 0.0f;
    for (const Particle& p : dust.particles()) {
        const Vec3 offset = p.position - kOrigin;
        // Particles start on a flat disc around the object, at most the burst's radius away.
        EXPECT_FLOAT_EQ(offset.y, 0.0f);
        EXPECT_LE(glm::length(offset), dust.radius + 1e-5f);
        const float speed = glm::length(p.velocity);
        // Speed and lifetime both vary between half of the designer's value and the full value.
        EXPECT_GE(speed, dust.speed * 0.5f - 1e-5f);
        EXPECT_LE(speed, dust.speed + 1e-5f);
        widest = std::max(widest, degreesFromUp(p.velocity));
        EXPECT_GE(p.lifetime, dust.lifetime * 0.5f - 1e-6f);
        EXPECT_LE(p.lifetime, dust.lifetime);
        EXPECT_EQ(p.size, dust.size);
        EXPECT_EQ(p.color, dust.color);
    }
    EXPECT_LE(widest, 30.0f + 0.01f);
    EXPECT_GT(widest, 15.0f);  // the cone is used, not just its axis
}

TEST_F(Bursts, ParticlesLiveOnGameTimeGrowingAndFadingUntilTheyDie) {
    ParticleBurst& dust = burst();
    dust.play();
    // Game time is stopped only after the play, so the particles exist but must neither move nor
    // age.
    world->clock().setTimeScale(0.0f);
    // A copy, because the burst changes its own particles as frames run.
    const std::vector<Particle> thrown = dust.particles();
    frames(20);
    for (size_t i = 0; i < thrown.size(); ++i) {
        EXPECT_EQ(dust.particles()[i].position, thrown[i].position);
        EXPECT_EQ(dust.particles()[i].age, 0.0f);
    }
    world->clock().setTimeScale(1.0f);
    frames(10);  // 0.2 s: younger than any lifetime (at least 0.45 s)
    ASSERT_EQ(dust.particles().size(), thrown.size());
    for (const Particle& p : dust.particles()) {
        EXPECT_GT(p.size, dust.size);
        EXPECT_LT(p.size, dust.endSize);
        EXPECT_LT(p.color.a, dust.color.a);
        EXPECT_GT(p.color.a, 0.0f);
    }
    // The 46 frames since time resumed make 0.92 s. The shortest lifetime of 0.45 s is half of the
    // longest, which is therefore 0.9 s.
    frames(36);  // past the longest lifetime
    EXPECT_FALSE(dust.playing());
    // The system must also drop a burst from its list once the last particle is gone.
    EXPECT_TRUE(system->playingBursts().empty());
}

TEST_F(Bursts, GravityAndDragActOnTheVelocity) {
    struct Case {
        float gravity, drag;
    };
    // Positive gravity pulls down: over half a second a value of 4 takes 2 off the upward speed,
    // while -1 adds 0.5. A drag of 2.5 leaves exp(-1.25), about 0.287 of it.
    for (const Case& c : {Case{0.0f, 2.5f}, Case{4.0f, 0.0f}, Case{-1.0f, 0.0f}}) {
        SCOPED_TRACE("gravity " + std::to_string(c.gravity) + ", drag " + std::to_string(c.drag));
        ParticleBurst& dust = burst();
        dust.count = 1;
        // Without spread the particle goes straight up, so the vertical speed alone tells the
        // whole story.
        dust.spread = 0.0f;
        // Lifetimes may come out as short as half of this, and 5 s still outlasts the 25 frames.
        dust.lifetime = 10.0f;
        dust.gravity = c.gravity;
        dust.drag = c.drag;
        dust.play();
        const float thrown = dust.particles()[0].velocity.y;
        frames(25);  // half a second
        const float expected =
            c.drag > 0.0f ? thrown * std::exp(-c.drag * 0.5f) : thrown - c.gravity * 0.5f;
        const Particle& p = dust.particles()[0];
        // The tolerance calls for true exponential drag: cutting 5% in each of the 25 frames would
        // leave about 0.277 instead of 0.287.
        EXPECT_NEAR(p.velocity.y, expected, 1e-4f);
        EXPECT_NEAR(p.velocity.x, 0.0f, 1e-6f);
        EXPECT_GT(glm::length(p.position - kOrigin), 0.0f);
    }
}

TEST_F(Bursts, DrawsFromTheSharedGeneratorOnlyWhenPlayedSoASeedRepeatsARun) {
    ParticleBurst& first = burst();
    frames(5);
    engine::Random untouched(11u);
    // The comparison itself draws one value from the world's generator, which the second world has
    // to make up for below.
    EXPECT_EQ(world->random().value(), untouched.value());  // nothing drawn without a play

    engine::World again(scenes.settings(), registry, 11u);
    engine::ParticleSystem againSystem(again);
    ParticleBurst& second = burst(&again);
    again.random().value();  // in step with the first world
    first.play();
    second.play();
    frames(7);
    frames(7, &again);
    ASSERT_EQ(first.particles().size(), second.particles().size());
    for (size_t i = 0; i < first.particles().size(); ++i) {
        // Compared exactly, since the same seed and the same steps must repeat a run bit for bit,
        // even though the first world has already run five frames more.
        EXPECT_EQ(first.particles()[i].position, second.particles()[i].position);
        EXPECT_EQ(first.particles()[i].velocity, second.particles()[i].velocity);
    }
    // Equal next values show that both plays drew the same number of values.
    EXPECT_EQ(world->random().value(), again.random().value());
}

TEST_F(Bursts, LiveParticlesNeverPassTheCap) {
    ParticleBurst& dust = burst();
    dust.maxParticles = 20;
    dust.play();
    // The default count is 12, so the first play leaves room for 8 under the cap of 20.
    dust.play();  // only 8 more fit
    EXPECT_EQ(dust.particles().size(), 20u);
    // A copy of the generator; if the play below draws nothing, both give the same next value.
    engine::Random before = world->random();
    dust.play();  // none fit: nothing is drawn either
    EXPECT_EQ(dust.particles().size(), 20u);
    EXPECT_EQ(world->random().value(), before.value());
    // One second is longer than any default lifetime, so the cap is free again and a full 12 fit.
    frames(50);
    dust.play();
    EXPECT_EQ(dust.particles().size(), 12u);
    EXPECT_EQ(system->liveParticleCount(), 12u);
}

TEST_F(Bursts, UnusableValuesAreLoggedOnceAndReplaced) {
    struct Case {
        // Also the start of the expected log text: the field's name followed by a space.
        const char* field;
        void (*spoil)(ParticleBurst&);
        bool (*replaced)(const ParticleBurst&);
    };
    // Each case spoils one field and states its replacement: a count of -3 becomes 0, a lifetime
    // of 0 becomes 1, a spread of 200 becomes 180, a drag that is not a number becomes 0 and an
    // alpha of 1.5 becomes 1.
    const Case cases[] = {
        {"count", [](ParticleBurst& b) { b.count = -3; },
         [](const ParticleBurst& b) { return b.count == 0 && !b.playing(); }},
        {"lifetime", [](ParticleBurst& b) { b.lifetime = 0.0f; },
         [](const ParticleBurst& b) { return b.lifetime == 1.0f && b.particles().size() == 12; }},
        {"spread", [](ParticleBurst& b) { b.spread = 200.0f; },
         [](const ParticleBurst& b) { return b.spread == 180.0f; }},
        {"maxParticles", [](ParticleBurst& b) { b.maxParticles = 5000; },
         [](const ParticleBurst& b) {
             return b.maxParticles == ParticleBurst::kMaxParticlesLimit;
         }},
        {"drag", [](ParticleBurst& b) { b.drag = std::nanf(""); },
         [](const ParticleBurst& b) { return b.drag == 0.0f; }},
        {"color alpha", [](ParticleBurst& b) { b.color.a = 1.5f; },
         [](const ParticleBurst& b) { return b.color.a == 1.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // A new capture and a new burst for each case, so the single line counted below belongs to
        // this field alone.
        engine::LogCapture log(world->log());
        ParticleBurst& dust = burst();
        c.spoil(dust);
        dust.play();
        EXPECT_TRUE(c.replaced(dust));
        // The first play has already stored the replacement, so the second finds a usable value
        // and logs nothing more.
        dust.play();
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, std::string(c.field) + " "));
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "'dust'"));
    }
}

TEST_F(Bursts, SwitchedOffBurstsThrowNothingAndLoseTheirParticles) {
    ParticleBurst& dust = burst();
    dust.play();
    dust.object().setActive(false);
    EXPECT_FALSE(dust.playing());
    EXPECT_TRUE(system->playingBursts().empty());
    engine::Random before = world->random();
    dust.play();
    EXPECT_FALSE(dust.playing());
    // A play on a switched-off object must not draw from the shared generator, or it would shift
    // everything random that follows.
    EXPECT_EQ(world->random().value(), before.value());
    dust.object().setActive(true);
    dust.play();
    EXPECT_TRUE(dust.playing());

    // The system may go first: the burst then neither moves nor calls back into it.
    system.reset();
    // These 60 frames are 1.2 s, longer than any of these lifetimes, yet all 12 particles remain
    // because nothing ages them any more.
    frames(60);
    EXPECT_EQ(dust.particles().size(), 12u);
    engine::LogCapture log(world->log());
    burst().play();
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "without a particle system"));
    // Switching off the component clears its particles as well, even with the system gone.
    dust.setEnabled(false);
    EXPECT_FALSE(dust.playing());
}

TEST_F(Bursts, SceneFilesSetTheDesignerFields) {
    scenes.write("yard", R"({"objects": [{"name": "Dust", "components": [{"type": "ParticleBurst",
        "fields": {"count": 5, "maxParticles": 30, "lifetime": 0.5, "speed": 3, "spread": 20,
                   "radius": 0.5, "size": 0.1, "endSize": 0.4, "color": [0.2, 0.3, 0.4, 0.5],
                   "gravity": -1, "drag": 1}}]}]})");
    // This world has no particle system; loading the fields does not need one.
    engine::World yard(scenes.settings(), registry);
    ASSERT_TRUE(yard.loadSceneNow("yard"));
    const auto& dust = *yard.findObject("Dust")->find<ParticleBurst>();
    EXPECT_EQ(dust.count, 5);
    EXPECT_EQ(dust.maxParticles, 30);
    EXPECT_EQ(dust.lifetime, 0.5f);
    EXPECT_EQ(dust.speed, 3.0f);
    EXPECT_EQ(dust.spread, 20.0f);
    EXPECT_EQ(dust.radius, 0.5f);
    EXPECT_EQ(dust.size, 0.1f);
    EXPECT_EQ(dust.endSize, 0.4f);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(dust.color, (engine::Color{0.2f, 0.3f, 0.4f, 0.5f}));
    EXPECT_EQ(dust.gravity, -1.0f);
    EXPECT_EQ(dust.drag, 1.0f);
}

}  // namespace
