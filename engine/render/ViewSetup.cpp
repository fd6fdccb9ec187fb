/*
 * Reduces a world's objects to the plain values a frame is drawn with. Each chooser copies what it
 * finds into a setup struct and falls back to defaults where the scene has nothing. A chosen
 * camera still has identity matrices, so aimAt must run before they are used.
 */
#include "engine/render/ViewSetup.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/SceneContents.h"
#include "engine/render/Sunlight.h"
#include "engine/render/ViewMath.h"

namespace engine {

namespace {

Vec3 rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// With a null `lens` the setup keeps the default LensSettings.
CameraSetup cameraAt(const SceneObject& object, const CameraLens* lens) {
    CameraSetup setup;
    setup.position = object.transform().position();
    setup.rotation = object.transform().rotation();
    if (lens) setup.lens = lens->settings();
    return setup;
}

// An afternoon sun, high in the south-west behind a camera looking north.
constexpr Vec3 kDefaultSunAngles{50.0f, 35.0f, 0.0f};

}  // namespace

void CameraSetup::aimAt(float aspect) {
    // Widened once here, so that the shadow fit and the culling see the same view.
    lens.fieldOfView = lens.verticalFor(std::max(aspect, 1e-3f));
    // The floor on the aspect keeps a zero-width screen from dividing by zero in the projection.
    view = viewFromPose(position, rotation);
    projection = perspectiveProjection(lens.fieldOfView, std::max(aspect, 1e-3f), lens.nearPlane,
                                       lens.farPlane);
    // Column vectors: the view applies first, then the projection.
    viewProjection = projection * view;
}

std::optional<CameraSetup> chooseCamera(const World& world, const SceneContents& contents) {
    const std::vector<SceneObject*> tagged = world.findObjectsWithTag("MainCamera");
    if (!tagged.empty()) {
        const CameraLens* lens = tagged.front()->find<CameraLens>();
        // A switched-off lens costs the tagged object only its settings: it still gives the pose,
        // and `firstLens` is not tried.
        if (lens && !lens->isActiveAndEnabled()) lens = nullptr;
        return cameraAt(*tagged.front(), lens);
    }
    if (contents.firstLens) return cameraAt(contents.firstLens->object(), contents.firstLens);
    return std::nullopt;
}

SunSetup chooseSun(const SceneContents& contents) {
    SunSetup setup;
    if (!contents.sun) {
        setup.travel = rotationFromEuler(kDefaultSunAngles) * axes::forward;
        setup.light = Vec3(1.0f, 0.96f, 0.88f);
        return setup;
    }
    const Sunlight& sun = *contents.sun;
    setup.travel = glm::normalize(sun.transform().forward());
    // Negative intensity counts as zero; red 0.5 at intensity 2 gives 1.0, so light may exceed 1.
    setup.light = rgb(sun.color) * std::max(sun.intensity, 0.0f);
    setup.shadows = sun.castsShadows;
    return setup;
}

AirSetup chooseAir(const SceneContents& contents) {
    AirSetup setup;
    // Without an atmosphere, AirSetup's own initial values stand.
    if (!contents.atmosphere) return setup;
    const Atmosphere& air = *contents.atmosphere;
    setup.skyTop = rgb(air.skyTop);
    setup.skyHorizon = rgb(air.skyHorizon);
    setup.ambient = rgb(air.ambient);
    setup.fogColor = rgb(air.fogColor);
    setup.fogStart = air.fogStart;
    setup.fogEnd = air.fogEnd;
    return setup;
}

}  // namespace engine
