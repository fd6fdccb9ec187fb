/*
 * Asks on enabling and again every frame whether a reward can be given, and sets both the button
 * and its note from that one answer, so the two cannot disagree.
 */
#include "game/menus/RewardedAdButton.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ads/KivAdsManager.h"

namespace game {

void RewardedAdButton::describe(engine::Fields<RewardedAdButton>& f) {
    f.field("NoteText", &RewardedAdButton::NoteText);
}

void RewardedAdButton::onCreated() {
    button_ = object().find<engine::Button>();
    // Kept before follow() first writes to the label, which would otherwise replace the scene's
    // wording for good.
    if (NoteText) readyNote_ = NoteText->text;
}

void RewardedAdButton::onEnabled() {
    follow();
}

void RewardedAdButton::onFrame() {
    follow();
}

void RewardedAdButton::follow() {
    // A development build grants the reward at once, without an ad (see KivAdsManager).
    const bool ready = world().isDevelopmentBuild() || KivAdsManager::IsAvailableRewarded();
    if (button_) button_->interactable = ready;
    if (NoteText) NoteText->text = ready ? readyNote_ : "no video ready yet";
}

}  // namespace game
