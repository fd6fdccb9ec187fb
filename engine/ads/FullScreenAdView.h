#pragma once
// One full-screen ad of the local network on the screen: the creative's picture over black, its
// headline and line of text at the bottom, an "Ad" tag, and what the player waits for. An
// interstitial shows a countdown in the top right corner and then its CLOSE button; a rewarded
// ad counts down to its reward at the top and only then offers CLOSE. The view is a modal
// canvas above every other one (also the engine's dialogs), so it takes all input while it
// shows, and it is kept across scene loads. Its times run on the real clock: the game is
// frozen under it.

#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdKind.h"
#include "engine/core/BuildSettings.h"
#include "engine/core/Weak.h"
#include "engine/math/Image.h"

namespace engine {

class Label;
class SceneObject;
class World;

class FullScreenAdView {
public:
    static constexpr int32_t kOrder = 2000;

    // `closed` runs when the player presses CLOSE (or Escape once CLOSE shows).
    // The view holds `picture`, the creative's, while it shows.
    FullScreenAdView(World& world, AdKind kind, const HouseAdCreative& creative,
                     std::shared_ptr<const Image> picture, const HouseAdSettings& timing,
                     double now, std::function<void()> closed);
    // Takes the view off the screen.
    ~FullScreenAdView();
    FullScreenAdView(const FullScreenAdView&) = delete;
    FullScreenAdView& operator=(const FullScreenAdView&) = delete;

    // Brings the countdowns to `now`. True once, in the first update after a rewarded ad's
    // countdown has ended (however short it was): the reward is earned.
    bool update(double now);
    AdKind kind() const { return kind_; }
    bool closable() const { return closable_; }
    // The view's root ("HouseAd"); its close button is "CloseButton". Null once destroyed.
    SceneObject* root() const;

private:
    void buildPoster(SceneObject& root, const HouseAdCreative& creative,
                     std::shared_ptr<const Image> picture);
    SceneObject& bandLine(SceneObject& band, std::string name, float y, float height);
    void buildCorner(SceneObject& root);
    void buildCloseButton(SceneObject& root);
    void showClose();
    void advance(double now);

    World& world_;
    AdKind kind_;
    double closeAt_;
    bool closable_ = false;
    bool rewardEarned_ = false;
    bool rewardReported_ = false;
    std::function<void()> closed_;
    Weak<SceneObject> root_;
    Weak<SceneObject> closeButton_;
    Weak<Label> waitLabel_;
};

}  // namespace engine
