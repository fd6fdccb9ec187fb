/*
 * Moves the menu camera between horse places, puts the horse models on those places and writes the
 * labels for the horse on show. The functions keep no state of their own: the caller passes in its
 * current index, arrows, camera and place list, and StepArrow changes the index through a
 * reference. PlaceHorses returns its horses in place order, and HorseAt later reads such a list
 * with the index that the arrows step and the camera follows. Camera moves go through the Tweens
 * service when the world has one and otherwise set the pose directly.
 */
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
#include "game/progress/PlayerData.h"

namespace game::carousel {

namespace {

// The two overloads let glideThenTurn set the final pose with one call, whether its target is a
// quaternion or Euler angles in degrees.
void setOrientation(engine::Transform& camera, engine::Quat orientation) {
    camera.setRotation(orientation);
}
void setOrientation(engine::Transform& camera, engine::Vec3 eulerDegrees) {
    camera.setEulerAngles(eulerDegrees);
}

// `target` is an orientation or Euler angles, either of which the tweens turn to along the
// shortest arc.
template <class Orientation>
void glideThenTurn(engine::World& world, engine::Transform& camera, engine::Vec3 position,
                   Orientation target) {
    auto* tweens = world.service<engine::Tweens>();
    if (!tweens) {  // a world without tweens (a tool) gets there at once
        camera.setPosition(position);
        setOrientation(camera, target);
        return;
    }
    // Started from the move's start action, the turn begins in the same frame as the move.
    tweens->moveTo(camera, position, kGlideSeconds)
        .onStart(
            [tweens, &camera, target, alive = engine::Weak<engine::SceneObject>(&camera.object())] {
                // The lambda holds the camera by reference, so the weak handle to its object is
                // tested first; if the object is gone when the move starts, no turn begins.
                if (alive) tweens->rotateTo(camera, target, kGlideSeconds);
            });
}

}  // namespace

MenuController* FindMenuController(engine::SceneObject& screen, engine::Log& log,
                                   const std::string& screenName) {
    MenuController* controller = screen.findInAncestors<MenuController>();
    if (!controller) {
        log.error("the " + screenName + " needs a MenuController on its object or a parent");
    }
    // The logged error stops nothing: null goes back to the caller, which has to check for it
    // before using the controller.
    return controller;
}

// The lift is one unit along world up, whatever the tilt of the place. A place at (10, 0, 5)
// facing (0, 0, 1) with distance 4 gives (10, 1, 1).
engine::Vec3 ViewingPoint(const engine::Transform& place, float distanceToHorse) {
    return place.position() - place.forward() * distanceToHorse + engine::Vec3(0.0f, 1.0f, 0.0f);
}

// The offset follows the facing of the given place, but the camera's rotation is left alone. After
// GlideToFirstPlace it therefore keeps place 0's orientation while stepping along the row.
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
    glideThenTurn(world, camera, position, orientation);
}

void GlideAndTurnToAngles(engine::World& world, engine::Transform& camera, engine::Vec3 position,
                          engine::Vec3 eulerDegrees) {
    glideThenTurn(world, camera, position, eulerDegrees);
}

void GlideToFirstPlace(engine::World& world, engine::Transform* camera,
                       const std::vector<engine::Transform*>& places, float distanceToHorse) {
    // A null first entry counts as no place, because its pose is dereferenced on the next line.
    if (places.empty() || !camera || !places[0]) return;
    GlideAndTurn(world, *camera, ViewingPoint(*places[0], distanceToHorse), places[0]->rotation());
}

void GlideHome(engine::World& world, engine::Transform* camera,
               const std::vector<engine::Transform*>& places, const MenuController* controller) {
    // The list is only tested for being empty; the target pose comes from the controller, which
    // took it from the main camera before the first frame.
    if (places.empty() || !camera || !controller) return;
    GlideAndTurn(world, *camera, controller->cameraStartPosition, controller->cameraStartRotation);
}

bool StepArrow(engine::Log& log, int32_t i, int32_t& cur, int32_t n, engine::Button* leftButton,
               engine::Button* rightButton) {
    if (i == 1) {
        // This also covers a row with no or one place: with n = 0 or 1, cur = 0 is already at or
        // past n - 1, so nothing moves. With n = 3, two steps reach index 2, the second switches
        // the right arrow off, and a third returns false.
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
        // After a step left there is a place to the right again, so the right arrow is switched on
        // without a test; the branch above does the same for the left one.
        SetButtonEnabled(rightButton, true);
        return true;
    }
    log.info("arrowTurnEror");
    return false;
}

void StepAndGlide(engine::World& world, int32_t i, int32_t& cur, int32_t n,
                  engine::Button* leftButton, engine::Button* rightButton,
                  engine::Transform* camera, const std::vector<engine::Transform*>& places,
                  float distanceToHorse) {
    if (!StepArrow(world.log(), i, cur, n, leftButton, rightButton)) return;
    // n may exceed the length of the list, and entries may be null. cur keeps its new value then,
    // and only the glide is skipped.
    engine::Transform* place =
        static_cast<size_t>(cur) < places.size() ? places[static_cast<size_t>(cur)] : nullptr;
    if (camera && place) GlideTo(world, *camera, *place, distanceToHorse);
}

// The returned pointers lead into `catalogue` itself, so they stay valid only until that vector
// reallocates or is destroyed. With bought = {true, false, true} and owned = true, horse 0 goes to
// place 0, horse 2 with model 2 goes to place 1, and model 1 is switched off.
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
        // Added before the model and place are checked, so a horse that can't be shown still takes
        // its index and the later horses stay in step with their places.
        placed.push_back(&catalogue[j]);
        if (!model) continue;
        // The scene has too few places: the horses beyond the last one are not shown.
        if (k >= places.size() || !places[k]) {
            model->setActive(false);
            continue;
        }
        model->transform().setPosition(places[k]->position());
        // Only the position comes from the place; its rotation is ignored in favour of the fixed
        // yaw.
        model->transform().setEulerAngles({0.0f, yawDegrees, 0.0f});
        model->setActive(true);
    }
    return placed;
}

std::vector<Horse*> PlaceOwnedHorses(engine::World& world, PlayerData& data,
                                     MenuController& controller,
                                     const std::vector<engine::SceneObject*>& models,
                                     const std::vector<engine::Transform*>& places) {
    std::vector<Horse*> owned = PlaceHorses(data.Horses, true, models, places, kOwnedModelYaw);
    // Horses without a place are counted too, so the count matches the returned list and not what
    // is visible.
    controller.countBoughtHorses = static_cast<int32_t>(owned.size());
    if (owned.size() > places.size()) {
        world.log().warning("the menu scene has " + std::to_string(places.size()) +
                            " horse places for " + std::to_string(owned.size()) +
                            " owned horses; the horses beyond the last place are not shown");
    }
    return owned;
}

int32_t CountOwned(const std::vector<Horse>& catalogue) {
    int32_t count = 0;
    for (const Horse& horse : catalogue) count += horse.bought ? 1 : 0;
    return count;
}

int32_t FirstIndexOfType(const std::vector<Horse>& catalogue, HorseType type) {
    for (size_t j = 0; j < catalogue.size(); ++j) {
        if (catalogue[j].type == type) return static_cast<int32_t>(j);
    }
    return -1;
}

Horse* HorseAt(const std::vector<Horse*>& horses, int32_t cur, int32_t count) {
    // `count` can come from the controller, where another screen may have written it for its own
    // list, so the vector's size is checked as well. The test for a negative `cur` has to precede
    // the cast, which would turn -1 into a huge index.
    if (cur < 0 || cur >= count || static_cast<size_t>(cur) >= horses.size()) return nullptr;
    return horses[static_cast<size_t>(cur)];
}

std::string NumberText(float value) {
    char text[32];
    // Seven significant digits hide the rounding of a float: 15.4f widens to about 15.3999996 and
    // still prints as 15.4. The longest finite result, such as -1.234567e-10, has 13 characters
    // and fits the buffer easily.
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
    // The texts are assigned for an empty place as well, which clears the values of the horse
    // shown before. Each label may be missing on its own.
    if (staminaText) staminaText->text = stamina;
    if (speedText) speedText->text = speed;
    if (nameText) nameText->text = name;
}

void WriteUpgradeSteps(engine::Label* staminaSteps, engine::Label* speedSteps, const Horse* horse,
                       float staminaModificator, float speedModificator) {
    const auto steps = [horse](float base, float step) {
        return horse ? "base " + NumberText(base) + " · +" + NumberText(step) + " a token"
                     : std::string();
    };
    if (staminaSteps) {
        // The arguments are evaluated before the lambda tests `horse`, so the null check is needed
        // here too; the 0 passed in its place is never printed.
        staminaSteps->text = steps(horse ? horse->staminaDefault : 0.0f, staminaModificator);
    }
    if (speedSteps) speedSteps->text = steps(horse ? horse->speedDefault : 0.0f, speedModificator);
}

void SetButtonEnabled(engine::Button* button, bool enabled) {
    if (button) button->interactable = enabled;
}

}  // namespace game::carousel
