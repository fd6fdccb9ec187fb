/*
 * Each frame divides the mover's stamina and speed by the maxima that SetParams copied, and runs
 * the colour pulse one step. SetParams must therefore be called after playerMover is set and
 * before the next frame, since the copies start at 0 and are divisors. It must be called again if
 * the mover's maxima change.
 */
#include "game/race/PlayerParametersVisualizer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Slider.h"
#include "game/race/PlayerMover.h"

namespace game {

void PlayerParametersVisualizer::describe(engine::Fields<PlayerParametersVisualizer>& f) {
    f.field("staminaSlider", &PlayerParametersVisualizer::staminaSlider)
        .field("speedSlider", &PlayerParametersVisualizer::speedSlider)
        .field("SpeedFillImage", &PlayerParametersVisualizer::SpeedFillImage);
}

namespace {
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Blends all four channels, alpha included: t = 0 gives from and t = 1 gives to.
engine::Color towards(const engine::Color& from, const engine::Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}
}  // namespace

void PlayerParametersVisualizer::SetParams() {
    if (!playerMover) return;
    maxStamina = playerMover->maxStamina;
    maxSpeed = playerMover->maxSpeed;
}

void PlayerParametersVisualizer::onFrame() {
    if (!playerMover) return;
    if (staminaSlider) staminaSlider->setValue(playerMover->GetCurrentStamina() / maxStamina);
    if (speedSlider) speedSlider->setValue(playerMover->GetCurrentSpeed() / maxSpeed);
    if (playerMover->isAlarmSpeed) {
        ColorAlarm();
    } else {
        // Cleared every frame, because ColorAlarm sets the flag again when its counter reaches 0
        // and would otherwise head back to red after the alarm has ended.
        isColorToRed = false;
        if (SpeedFillImage && SpeedFillImage->color.r > 0.0001f) ColorAlarm();
    }
}

void PlayerParametersVisualizer::ColorAlarm() {
    if (!SpeedFillImage) return;
    const float f = 1.0f / static_cast<float>(countToChange);
    engine::Color& color = SpeedFillImage->color;
    if (isColorToRed) {
        ++changeCounter;
        // Each step covers a hundredth of the remaining gap, so 100 steps close about 63 percent
        // of it and the pulse turns back before pure red.
        color = towards(color, kRed, f);
        if (changeCounter >= countToChange) isColorToRed = false;
    } else {
        // Counts back down as many frames as it counted up, so an alarm that stopped after 40
        // frames needs 40 to reach 0.
        changeCounter = changeCounter > 0 ? changeCounter - 1 : 0;
        color = towards(color, kWhite, f);
        if (changeCounter == 0) isColorToRed = true;
    }
}

}  // namespace game
