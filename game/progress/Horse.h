#pragma once

#include <cstdint>
#include <string>

#include "engine/core/FieldReader.h"
#include "game/progress/HorseType.h"

namespace game {

// One catalogue entry: what the horse is, what it costs, whether the player owns it and how far
// it has been upgraded. A plain record that scene data can hold.
struct Horse {
    HorseType type = HorseType::horse0;
    int32_t staminaUpgrade = 0;
    int32_t speedUpgrade = 0;
    float staminaDefault = 0.0f;
    float speedDefault = 0.0f;
    int32_t price = 0;
    bool bought = false;
    std::string name;

    Horse() = default;
    Horse(HorseType horseType, int32_t horsePrice, float defaultStamina, float defaultSpeed,
          std::string displayName, bool owned)
        : type(horseType),
          staminaDefault(defaultStamina),
          speedDefault(defaultSpeed),
          price(horsePrice),
          bought(owned),
          name(std::move(displayName)) {}

    static void describe(engine::Fields<Horse>& fields) {
        fields.field("type", &Horse::type)
            .field("staminaUpgrade", &Horse::staminaUpgrade)
            .field("speedUpgrade", &Horse::speedUpgrade)
            .field("staminaDefault", &Horse::staminaDefault)
            .field("speedDefault", &Horse::speedDefault)
            .field("price", &Horse::price)
            .field("bought", &Horse::bought)
            .field("name", &Horse::name);
    }
};

// The stamina and speed the horse brings to a race and shows in the menus: its defaults plus
// the upgrade steps, each step worth `stepValue` (single precision, the step count converted
// first).
inline float effectiveStamina(const Horse& horse, float stepValue) {
    return horse.staminaDefault + stepValue * static_cast<float>(horse.staminaUpgrade);
}
inline float effectiveSpeed(const Horse& horse, float stepValue) {
    return horse.speedDefault + stepValue * static_cast<float>(horse.speedUpgrade);
}

}  // namespace game
