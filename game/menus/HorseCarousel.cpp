#include "game/menus/HorseCarousel.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Weak.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace game::carousel {

engine::Vec3 ViewingPoint(const engine::Transform& place, float distanceToHorse) {
    return place.position() - place.forward() * distanceToHorse + engine::Vec3(0.0f, 1.0f, 0.0f);
}

void GlideTo(engine::World& world, engine::Transform& camera, const engine::Transform& place,
             float distanceToHorse) {
    const engine::Vec3 target = ViewingPoint(place, distanceToHorse);
    if (auto* tweens = world.service<engine::Tweens>()) {
        tweens->moveTo(camera, target, kGlideSeconds);
    } else {
        camera.setPosition(target);  // a world without tweens (a tool) gets there at once
    }
}

void GlideAndTurn(engine::World& world, engine::Transform& camera, engine::Vec3 position,
                  engine::Quat orientation) {
    auto* tweens = world.service<engine::Tweens>();
    if (!tweens) {
        camera.setPositionAndRotation(position, orientation);
        return;
    }
    // Started from the move's start action, the turn begins in the same frame as the move.
    tweens->moveTo(camera, position, kGlideSeconds)
        .onStart([tweens, &camera, orientation,
                  alive = engine::Weak<engine::SceneObject>(&camera.object())] {
            if (alive) tweens->rotateTo(camera, orientation, kGlideSeconds);
        });
}

bool StepArrow(engine::Log& log, int32_t i, int32_t& cur, int32_t n, engine::Button* leftButton,
               engine::Button* rightButton) {
    if (i == 1) {
        if (cur >= n - 1) return false;
        ++cur;
        if (cur == n - 1) SetButtonEnabled(rightButton, false);
        SetButtonEnabled(leftButton, true);
        return true;
    }
    if (i == -1) {
        if (cur <= 0) return false;
        --cur;
        if (cur == 0) SetButtonEnabled(leftButton, false);
        SetButtonEnabled(rightButton, true);
        return true;
    }
    log.info("arrowTurnEror");
    return false;
}

std::vector<Horse*> PlaceHorses(std::vector<Horse>& catalogue, bool owned,
                                const std::vector<engine::SceneObject*>& models,
                                const std::vector<engine::Transform*>& places, float yawDegrees) {
    std::vector<Horse*> placed;
    for (size_t j = 0; j < catalogue.size(); ++j) {
        engine::SceneObject* model = j < models.size() ? models[j] : nullptr;
        if (catalogue[j].bought != owned) {
            if (model) model->setActive(false);
            continue;
        }
        const size_t k = placed.size();
        placed.push_back(&catalogue[j]);
        if (!model) continue;
        // A horse beyond the last place stays where it is; the scene has too few places.
        if (k < places.size() && places[k]) model->transform().setPosition(places[k]->position());
        model->transform().setEulerAngles({0.0f, yawDegrees, 0.0f});
        model->setActive(true);
    }
    return placed;
}

std::string NumberText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

void WriteHorseLabels(engine::Label* staminaText, engine::Label* speedText, engine::Label* nameText,
                      const Horse* horse, float staminaModificator, float speedModificator) {
    std::string stamina = "Stamina: ";
    std::string speed = "Speed: ";
    std::string name;
    if (horse) {
        stamina += NumberText(effectiveStamina(*horse, staminaModificator));
        speed += NumberText(effectiveSpeed(*horse, speedModificator));
        name = horse->name;
    }
    if (staminaText) staminaText->text = stamina;
    if (speedText) speedText->text = speed;
    if (nameText) nameText->text = name;
}

void SetButtonEnabled(engine::Button* button, bool enabled) {
    if (button) button->interactable = enabled;
}

}  // namespace game::carousel
