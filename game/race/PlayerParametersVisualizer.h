#pragma once
// Shows the player horse's stamina and speed on two gauges every frame, and pulses the speed
// gauge's fill between red and white while the horse runs fast enough to use up stamina. The
// pulse counts frames, not seconds.

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"

namespace engine {
class Picture;
class Slider;
}  // namespace engine

namespace game {

class PlayerMover;

class PlayerParametersVisualizer : public engine::Component {
public:
    engine::Slider* staminaSlider = nullptr;
    engine::Slider* speedSlider = nullptr;
    PlayerMover* playerMover = nullptr;
    engine::Picture* SpeedFillImage = nullptr;

    static void describe(engine::Fields<PlayerParametersVisualizer>& f);

    void SetParams();
    void ColorAlarm();

protected:
    void onFrame() override;

private:
    float maxStamina = 0.0f;
    float maxSpeed = 0.0f;
    bool isColorToRed = true;
    int32_t changeCounter = 0;
    int32_t countToChange = 100;
};

}  // namespace game
