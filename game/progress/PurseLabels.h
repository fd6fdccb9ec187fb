#pragma once
// The player's gold and upgrade tokens on two labels, refreshed every frame, so that a reward
// shows at once: the main menu's purse, which no carousel screen keeps up to date while hidden.

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"

namespace engine {
class Label;
}  // namespace engine

namespace game {

class PurseLabels : public engine::Component {
public:
    engine::Label* goldText = nullptr;
    engine::Label* tokenText = nullptr;

    static void describe(engine::Fields<PurseLabels>& f);

protected:
    void onFrame() override;
};

}  // namespace game
