#pragma once
// A burst of small particles (dust, sparks) thrown from its object when played, simulated on
// game time by the world's ParticleSystem. Drawing reads particles(); without a window they
// still live and die, so tests and headless races see the same bursts.
//
// play() throws `count` particles from the object's world position. Each starts within `radius`
// metres of it on the horizontal plane, flies off inside a cone `spread` degrees wide on each
// side of world up at between half and all of `speed` (m/s), and lives between half and all of
// `lifetime` seconds. While it lives it falls by `gravity` (m/s² downward; negative rises),
// slows by `drag` (per second: without gravity its speed falls as exp(-drag × t)), grows from
// `size` to `endSize` (metres across) and fades from `color`'s alpha to 0. At most
// `maxParticles` (itself at most kMaxParticlesLimit) live at once: a play that would pass the
// cap throws only as many as fit. The defaults make a puff of dry dust.
//
// A value the burst cannot use (a negative count, a lifetime not above 0, a spread outside
// [0, 180], anything not finite...) is logged as an error at the next play and replaced by the
// nearest usable one (a lifetime by 1 s).
//
// Each particle thrown takes six draws from the world's shared random generator, so a seeded run
// repeats exactly; a burst that never plays draws nothing. A burst that is not active and
// enabled ignores play(); disabling it or deactivating its object clears its particles. In a
// world without a ParticleSystem, play() logs an error and throws nothing.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "engine/math/Math.h"

namespace engine {

class ParticleSystem;
class Random;

struct Particle {
    Vec3 position{0.0f};  // world space
    Vec3 velocity{0.0f};  // world units per second
    float age = 0.0f;     // seconds
    float lifetime = 1.0f;
    float size = 0.2f;  // world units across
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

class ParticleBurst final : public Component {
public:
    static constexpr int32_t kMaxParticlesLimit = 1024;

    int32_t count = 12;
    int32_t maxParticles = 96;
    float lifetime = 0.9f;
    float speed = 1.6f;
    float spread = 70.0f;
    float radius = 0.15f;
    float size = 0.3f;
    float endSize = 0.9f;
    Color color{0.66f, 0.56f, 0.42f, 0.7f};
    float gravity = 0.5f;
    float drag = 2.5f;

    static void describe(Fields<ParticleBurst>& fields);

    void play();
    bool playing() const { return !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }

protected:
    void onDisabled() override;

private:
    friend class ParticleSystem;

    // Moves every particle on by `seconds` of game time and drops those whose life is over.
    void advance(float seconds);
    void correctSettings();
    Particle throwOne(Random& random, const Vec3& origin, float lowestTiltCosine) const;

    std::vector<Particle> particles_;
    ParticleSystem* system_ = nullptr;  // set while the system moves this burst
};

}  // namespace engine
