/*
 * Throws particles on play and ages them in advance, which the world's ParticleSystem calls. The
 * first play joins that system; the burst leaves it when its particles are gone or it is disabled,
 * and a later play joins again. Settings are checked on each play before anything is computed from
 * them. Size and alpha are worked out afresh from the burst's settings at each step, so a changed
 * setting also affects particles already in flight.
 */
#include "engine/particles/ParticleBurst.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

namespace {

template <class V>
std::string text(V value) {
    return std::to_string(value);
}

// NaN and infinity fail the first test.
bool nonNegative(float value) {
    return std::isfinite(value) && value >= 0.0f;
}

}  // namespace

void ParticleBurst::describe(Fields<ParticleBurst>& fields) {
    fields.field("count", &ParticleBurst::count)
        .field("maxParticles", &ParticleBurst::maxParticles)
        .field("lifetime", &ParticleBurst::lifetime)
        .field("speed", &ParticleBurst::speed)
        .field("spread", &ParticleBurst::spread)
        .field("radius", &ParticleBurst::radius)
        .field("size", &ParticleBurst::size)
        .field("endSize", &ParticleBurst::endSize)
        .field("color", &ParticleBurst::color)
        .field("gravity", &ParticleBurst::gravity)
        .field("drag", &ParticleBurst::drag);
}

void ParticleBurst::play() {
    if (!isActiveAndEnabled()) return;
    // A null pointer means the burst is not tracked, so a replay while particles live skips the
    // lookup.
    if (!system_) {
        auto* system = world().service<ParticleSystem>();
        if (!system) {
            world().log().error("ParticleBurst on '" + object().path() +
                                "' played in a world without a particle system; nothing is thrown");
            return;
        }
        system->track(*this);
    }
    // Must come before the casts below, where a negative count would turn into a huge unsigned
    // one.
    correctSettings();
    const size_t cap = static_cast<size_t>(maxParticles);
    // The cap may have been lowered below the number alive, and an unsigned subtraction would then
    // wrap. With a cap of 96 and 90 alive, a count of 12 throws 6.
    const size_t room = particles_.size() < cap ? cap - particles_.size() : 0;
    const size_t thrown = std::min(static_cast<size_t>(count), room);
    Random& random = world().random();
    const Vec3 origin = transform().position();
    // A spread of 0 gives 1, straight up only; 90 gives about 0, the upper half of all directions;
    // 180 gives -1, every direction.
    const float lowestTiltCosine = std::cos(glm::radians(spread));
    particles_.reserve(particles_.size() + thrown);
    for (size_t i = 0; i < thrown; ++i)
        particles_.push_back(throwOne(random, origin, lowestTiltCosine));
}

Particle ParticleBurst::throwOne(Random& random, const Vec3& origin, float lowestTiltCosine) const {
    // One draw per statement: the order of the draws is part of a seeded run.
    const float heading = glm::radians(random.range(0.0f, 360.0f));
    const float tiltCosine = random.range(lowestTiltCosine, 1.0f);
    const float speedShare = random.range(0.5f, 1.0f);
    const float lifeShare = random.range(0.5f, 1.0f);
    const float offsetHeading = glm::radians(random.range(0.0f, 360.0f));
    // The square root spreads the starts evenly over the disc rather than crowding its middle.
    const float offset = radius * std::sqrt(random.value());
    // Drawing the cosine evenly spreads the directions evenly over the cone's cap.
    const float tiltSine = std::sqrt(std::max(0.0f, 1.0f - tiltCosine * tiltCosine));
    Particle particle;
    particle.position =
        origin + Vec3(std::cos(offsetHeading) * offset, 0.0f, std::sin(offsetHeading) * offset);
    // The direction has length 1, so the speed is exactly the drawn share: a tilt cosine of 0.6
    // goes with a sine of 0.8.
    particle.velocity =
        Vec3(tiltSine * std::cos(heading), tiltCosine, tiltSine * std::sin(heading)) *
        (speed * speedShare);
    particle.lifetime = lifetime * lifeShare;
    particle.size = size;
    particle.color = color;
    return particle;
}

void ParticleBurst::advance(float seconds) {
    // An exponential makes the slowing independent of the frame rate: two steps of 0.05 s slow as
    // much as one of 0.1 s, to about 0.78 with a drag of 2.5.
    const float slowing = std::exp(-drag * seconds);
    for (Particle& particle : particles_) {
        particle.age += seconds;
        particle.velocity.y -= gravity * seconds;
        particle.velocity *= slowing;
        // Uses the velocity just updated, so gravity and drag count from this step on.
        particle.position += particle.velocity * seconds;
        // The age can pass the lifetime in this step, and without the limit the alpha would go
        // below 0.
        const float life = std::min(particle.age / particle.lifetime, 1.0f);
        // Halfway through life, a size of 0.3 growing to 0.9 stands at 0.6, and an alpha of 0.7
        // has faded to 0.35.
        particle.size = size + (endSize - size) * life;
        particle.color.a = color.a * (1.0f - life);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleBurst::correctSettings() {
    // The old value is logged before it is overwritten. Since the field itself is changed, the
    // same mistake is not logged again at the next play.
    auto replace = [this](auto& value, bool usable, auto replacement, const char* field) {
        if (usable) return;
        world().log().error("ParticleBurst on '" + object().path() + "': " + field + " " +
                            text(value) + " cannot be used; " + text(replacement) + " is used");
        value = replacement;
    };
    replace(count, count >= 0, int32_t{0}, "count");
    // 5000 becomes 1024 and -3 becomes 0.
    replace(maxParticles, maxParticles >= 0 && maxParticles <= kMaxParticlesLimit,
            std::clamp(maxParticles, int32_t{0}, kMaxParticlesLimit), "maxParticles");
    replace(lifetime, std::isfinite(lifetime) && lifetime > 0.0f, 1.0f, "lifetime");
    replace(speed, nonNegative(speed), 0.0f, "speed");
    // 200 becomes 180, while NaN or infinity has no nearest value and becomes 0.
    replace(spread, nonNegative(spread) && spread <= 180.0f,
            std::isfinite(spread) ? std::clamp(spread, 0.0f, 180.0f) : 0.0f, "spread");
    replace(radius, nonNegative(radius), 0.0f, "radius");
    replace(size, nonNegative(size), 0.0f, "size");
    replace(endSize, nonNegative(endSize), 0.0f, "endSize");
    replace(gravity, std::isfinite(gravity), 0.0f, "gravity");
    replace(drag, nonNegative(drag), 0.0f, "drag");
    // Colour channels need only be finite, so values above 1 are kept.
    for (float* channel : {&color.r, &color.g, &color.b}) {
        replace(*channel, std::isfinite(*channel), 1.0f, "color channel");
    }
    replace(color.a, nonNegative(color.a) && color.a <= 1.0f,
            std::isfinite(color.a) ? std::clamp(color.a, 0.0f, 1.0f) : 1.0f, "color alpha");
}

void ParticleBurst::onDisabled() {
    // Clearing here and leaving the system makes the next play start afresh.
    particles_.clear();
    if (system_) system_->forget(*this);
}

}  // namespace engine
