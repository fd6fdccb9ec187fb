#pragma once
// The main menu's EARN: pressable only while the ads facade has a rewarded ad ready (or grants
// the reward without one, in a development build), and greyed otherwise, as the carousel
// screens' earn buttons are. It follows the ads every frame, since the main menu stays open
// while an ad loads; its note says why it is greyed.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game {

class RewardedAdButton : public engine::Component {
public:
    engine::Label* NoteText = nullptr;  // optional: the line under the caption

    static void describe(engine::Fields<RewardedAdButton>& f);

protected:
    void onCreated() override;
    void onEnabled() override;
    void onFrame() override;

private:
    void follow();

    engine::Button* button_ = nullptr;  // on the same object
    std::string readyNote_;             // the note the scene gives it, shown while an ad is ready
};

}  // namespace game
