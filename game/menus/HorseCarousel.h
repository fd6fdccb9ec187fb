#pragma once
// The steps of the horse carousel that the menu's screens share: the horses stand at fixed
// places in the scene, the main camera glides from place to place (4 units behind and 1 above
// the place, along its facing), and arrows step through the places. Each screen keeps its own
// fields and calls these steps; only the lists and labels differ between screens.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Weak.h"
#include "engine/math/Math.h"
#include "game/menus/MenuController.h"
#include "game/progress/Horse.h"

namespace engine {
class Button;
class Label;
class Log;
class SceneObject;
class Transform;
class World;
}  // namespace engine

namespace game {
class PlayerData;
}

namespace game::carousel {

inline constexpr float kGlideSeconds = 1.0f;
// The yaw of the models on the player's own horse places.
inline constexpr float kOwnedModelYaw = 60.0f;

// The controller on the screen's object or its nearest parent; without one the error names
// `screenName`.
MenuController* FindMenuController(engine::SceneObject& screen, engine::Log& log,
                                   const std::string& screenName);

// Where the camera looks at a horse place from.
engine::Vec3 ViewingPoint(const engine::Transform& place, float distanceToHorse);

// Glides the camera to the place's viewing point without turning it.
void GlideTo(engine::World& world, engine::Transform& camera, const engine::Transform& place,
             float distanceToHorse);
// Glides the camera to `position` and, as the move starts, turns it to `orientation`, so that
// both run together.
void GlideAndTurn(engine::World& world, engine::Transform& camera, engine::Vec3 position,
                  engine::Quat orientation);
// As above, turning to the Euler angles `eulerDegrees` along the shortest arc.
void GlideAndTurnToAngles(engine::World& world, engine::Transform& camera, engine::Vec3 position,
                          engine::Vec3 eulerDegrees);
// The opening of the screens over the player's places: glide to place 0's viewing point and
// turn to its orientation. Nothing without places or camera.
void GlideToFirstPlace(engine::World& world, engine::Transform* camera,
                       const std::vector<engine::Transform*>& places, float distanceToHorse);
// Home: back to the controller's start pose, moving and turning together; nothing for a screen
// without places.
void GlideHome(engine::World& world, engine::Transform* camera,
               const std::vector<engine::Transform*>& places, const MenuController* controller);

// The arrow step over places 0 .. n-1: i = 1 goes to the next place, -1 to the previous one,
// where there is one, and sets the arrows' enabled states; at either end nothing changes. Any
// other i writes "arrowTurnEror". Returns whether `cur` moved.
bool StepArrow(engine::Log& log, int32_t i, int32_t& cur, int32_t n, engine::Button* leftButton,
               engine::Button* rightButton);
// The arrow step, then the glide to the new place when `cur` moved.
void StepAndGlide(engine::World& world, int32_t i, int32_t& cur, int32_t n,
                  engine::Button* leftButton, engine::Button* rightButton,
                  engine::Transform* camera, const std::vector<engine::Transform*>& places,
                  float distanceToHorse);

// Appends the screen's swipe handlers to the controller's MoveToLeft and MoveToRight, once for
// the life of the menu scene. A handler runs only while the screen's own object is switched on,
// and ends quietly with the screen.
template <class Screen>
void AppendSwipeHandlers(MenuController& controller, Screen& screen, void (Screen::*left)(),
                         void (Screen::*right)()) {
    const engine::Weak<Screen> alive(&screen);
    const auto handler = [alive](void (Screen::*step)()) {
        return [alive, step] {
            if (alive && alive->object().activeSelf()) (alive.get()->*step)();
        };
    };
    controller.MoveToLeft.add(handler(left));
    controller.MoveToRight.add(handler(right));
}

// Puts the catalogue horses whose `bought` equals `owned` on places 0, 1, ... in catalogue
// order: their models (model j shows horse j) move there, turned to `yawDegrees`, and are
// switched on; the other models are switched off. Returns the horses placed, in place order.
std::vector<Horse*> PlaceHorses(std::vector<Horse>& catalogue, bool owned,
                                const std::vector<engine::SceneObject*>& models,
                                const std::vector<engine::Transform*>& places, float yawDegrees);
// The owned horses on the player's places at the owned yaw, counted into the controller's
// `countBoughtHorses`; a warning when the scene has fewer places than owned horses.
std::vector<Horse*> PlaceOwnedHorses(engine::World& world, PlayerData& data,
                                     MenuController& controller,
                                     const std::vector<engine::SceneObject*>& models,
                                     const std::vector<engine::Transform*>& places);
// The number of catalogue horses the player owns.
int32_t CountOwned(const std::vector<Horse>& catalogue);
// The first catalogue index of `type` (the catalogue's own entry for that horse), or -1.
int32_t FirstIndexOfType(const std::vector<Horse>& catalogue, HorseType type);
// The horse at `cur` of `horses`, or null for an empty place (`cur` at or past `count`).
Horse* HorseAt(const std::vector<Horse*>& horses, int32_t cur, int32_t count);

// A stamina or speed value as the labels show it: general decimal form, at most 7 significant
// digits, no trailing zeros (45, 49.5, 15.4).
std::string NumberText(float value);

// Writes "Stamina: ", "Speed: " and the name for `horse`, or the bare captions and an empty
// name for an empty place (null).
void WriteHorseLabels(engine::Label* staminaText, engine::Label* speedText, engine::Label* nameText,
                      const Horse* horse, float staminaModificator, float speedModificator);

// What a horse's value is made of, beside the value itself: its catalogue base and the step one
// token buys ("base 15 · +0.2 a token"), or nothing for an empty place (null).
void WriteUpgradeSteps(engine::Label* staminaSteps, engine::Label* speedSteps, const Horse* horse,
                       float staminaModificator, float speedModificator);

// A button's enabled state, as the screens switch it; a missing button is left alone.
void SetButtonEnabled(engine::Button* button, bool enabled);

}  // namespace game::carousel
