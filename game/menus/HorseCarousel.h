#pragma once
// The steps of the horse carousel that the menu's screens share: the horses stand at fixed
// places in the scene, the main camera glides from place to place (4 units behind and 1 above
// the place, along its facing), and arrows step through the places. Each screen keeps its own
// fields and calls these steps; only the lists and labels differ between screens.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/progress/Horse.h"

namespace engine {
class Button;
class Label;
class Log;
class SceneObject;
class Transform;
class World;
}  // namespace engine

namespace game::carousel {

inline constexpr float kGlideSeconds = 1.0f;

// Where the camera looks at a horse place from.
engine::Vec3 ViewingPoint(const engine::Transform& place, float distanceToHorse);

// Glides the camera to the place's viewing point without turning it.
void GlideTo(engine::World& world, engine::Transform& camera, const engine::Transform& place,
             float distanceToHorse);
// Glides the camera to `position` and, as the move starts, turns it to `orientation`, so that
// both run together.
void GlideAndTurn(engine::World& world, engine::Transform& camera, engine::Vec3 position,
                  engine::Quat orientation);

// The arrow step over places 0 .. n-1: i = 1 goes to the next place, -1 to the previous one,
// where there is one, and sets the arrows' enabled states; at either end nothing changes. Any
// other i writes "arrowTurnEror". Returns whether `cur` moved.
bool StepArrow(engine::Log& log, int32_t i, int32_t& cur, int32_t n, engine::Button* leftButton,
               engine::Button* rightButton);

// Puts the catalogue horses whose `bought` equals `owned` on places 0, 1, ... in catalogue
// order: their models (model j shows horse j) move there, turned to `yawDegrees`, and are
// switched on; the other models are switched off. Returns the horses placed, in place order.
std::vector<Horse*> PlaceHorses(std::vector<Horse>& catalogue, bool owned,
                                const std::vector<engine::SceneObject*>& models,
                                const std::vector<engine::Transform*>& places, float yawDegrees);

// A stamina or speed value as the labels show it: general decimal form, at most 7 significant
// digits, no trailing zeros (45, 49.5, 15.4).
std::string NumberText(float value);

// Writes "Stamina: ", "Speed: " and the name for `horse`, or the bare captions and an empty
// name for an empty place (null).
void WriteHorseLabels(engine::Label* staminaText, engine::Label* speedText, engine::Label* nameText,
                      const Horse* horse, float staminaModificator, float speedModificator);

// A button's enabled state, as the screens switch it; a missing button is left alone.
void SetButtonEnabled(engine::Button* button, bool enabled);

}  // namespace game::carousel
