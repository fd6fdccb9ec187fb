#pragma once
// Thins out a set of objects by chance, once before its first frame: each of Objects stays as it
// is with the chance `random` and is switched off otherwise (a draw above `random`). It never
// switches anything on. An empty list or an unset entry is logged as an error.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"

namespace game {

class RandomHorseActivate : public engine::Component {
public:
    std::vector<engine::SceneObject*> Objects;
    float random = 1.0f;  // from 0 to 1; 1 keeps all, below 0 switches all off

    static void describe(engine::Fields<RandomHorseActivate>& f);

protected:
    void onBeforeFirstFrame() override;
};

}  // namespace game
