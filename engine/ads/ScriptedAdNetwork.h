#pragma once
// An ad network a test drives by hand. It records every call in order, as text
// ("load rewarded unit-r", "createBanner unit-b BottomCenter", "subscribe rewarded hidden"),
// and answers nothing by itself: the test decides when initialisation completes, when a load
// succeeds or fails, when the player closes the ad on screen and whether a reward is earned.
// What the test decides is posted like any network's report, so it reaches the game in the
// next frame. Facade tests provide it in place of the platform's network:
//
//   engine::ScriptedAdNetwork ads;
//   world.provide<engine::AdNetwork>(ads);
//   ... ads.finishLoad(engine::AdKind::Rewarded, "unit-r"); world.runFrame(dt); ...
//
// The answers it gives on its own: a load before initialisation has completed fails
// (kNotInitialised); a show with nothing ready (kNotReady) or while another ad is on screen
// (kAlreadyOnScreen) fails to display.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ads/AdNetwork.h"

namespace engine {

class ScriptedAdNetwork : public AdNetwork {
public:
    struct Banner {
        BannerPosition position = BannerPosition::BottomCenter;
        bool shown = false;
    };

    // --- the network ---
    void setKey(std::string_view key) override;
    void initialise() override;
    void load(AdKind kind, std::string_view adUnitId) override;
    bool isReady(AdKind kind, std::string_view adUnitId) const override;
    void show(AdKind kind, std::string_view adUnitId) override;
    void createBanner(std::string_view adUnitId, BannerPosition position) override;
    void showBanner(std::string_view adUnitId) override;
    void destroyBanner(std::string_view adUnitId) override;

    // --- what the test decides; each is false, changing nothing, when it does not apply ---
    // Completes a pending initialise.
    bool finishInitialising();
    // Answers the oldest pending load of that unit: the ad becomes ready, or the load fails.
    bool finishLoad(AdKind kind, std::string_view adUnitId);
    bool failLoad(AdKind kind, std::string_view adUnitId, int errorCode = ad_errors::kNoFill);
    // The next show of a ready ad of this kind fails to display (the ad is used up).
    void failNextShow(AdKind kind, int errorCode);
    // The player earned the reward of the rewarded ad on screen.
    bool earnReward(AdReward reward = {"reward", 1});
    // The player closed the ad on screen.
    bool closeAd();

    // --- what the test reads ---
    // Every call, in order.
    const std::vector<std::string>& calls() const { return calls_; }
    // The calls without the is-ready questions, which a menu may ask every frame.
    std::vector<std::string> requests() const;
    const std::string& key() const { return key_; }
    // The kind of ad on screen, if any.
    std::optional<AdKind> onScreen() const;
    // The banner of that unit, null when none was created or it was destroyed.
    const Banner* banner(std::string_view adUnitId) const;

protected:
    void subscribed(std::string_view report) override;

private:
    using Unit = std::pair<AdKind, std::string>;

    void record(std::string call) const { calls_.push_back(std::move(call)); }
    void failDisplay(const Unit& unit, int errorCode);
    bool takePendingLoad(const Unit& unit);

    mutable std::vector<std::string> calls_;
    std::string key_;
    bool initialising_ = false;
    bool initialised_ = false;
    std::vector<Unit> pendingLoads_;
    std::vector<Unit> ready_;
    std::optional<Unit> onScreen_;
    std::array<std::optional<int>, 2> failNextShow_;
    std::map<std::string, Banner, std::less<>> banners_;
};

}  // namespace engine
