#pragma once
// The ad network a player meets on the desktop: the game's own ads (house ads), shown in the
// engine's interface. It behaves as a phone SDK does, on the real clock: initialisation and
// every load complete after a short delay; a load fails outright at the failure rate, gets no
// ad past the fill rate, and fails too when its creative's picture cannot be shown. A loaded ad
// holds the next creative in turn, its picture read when the load completes and let go once the
// ad has been shown, so that only the ads ready or on screen take memory. A shown interstitial can
// be closed after a few seconds (FullScreenAdView); a rewarded ad reports displayed at once, reward
// received at the end of its countdown, and hidden when the player closes it. A banner is drawn at
// its position (BannerView).
//
// It is a frame system as well: at the start of every frame, after the reports of the last
// frame were delivered, it completes what is due and posts the reports, so they reach the game
// in the next frame. The times are the real clock's, never game time: the game is frozen while
// an ad shows, and it may be frozen by a pause while a load is under way.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdNetworkChoice.h"
#include "engine/core/BuildSettings.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Random.h"
#include "engine/math/Image.h"

namespace engine {

class BannerView;
class FullScreenAdView;
class World;

class LocalAdNetwork : public AdNetwork, public FrameSystem {
public:
    // Seconds of some steady clock; tests pass their own.
    using RealClock = std::function<double()>;
    static double steadySeconds();

    LocalAdNetwork(World& world, HouseAdSettings settings, RealClock clock = steadySeconds);
    ~LocalAdNetwork() override;

    // The settings as the command line forces them: house fills every load, always-fail fails
    // every load; none has no local network (NoAdNetwork) and leaves them alone.
    static HouseAdSettings forced(HouseAdSettings settings, AdNetworkChoice choice);

    void setKey(std::string_view key) override;
    void initialise() override;
    void load(AdKind kind, std::string_view adUnitId) override;
    bool isReady(AdKind kind, std::string_view adUnitId) const override;
    void show(AdKind kind, std::string_view adUnitId) override;
    void createBanner(std::string_view adUnitId, BannerPosition position) override;
    void showBanner(std::string_view adUnitId) override;
    void destroyBanner(std::string_view adUnitId) override;

    void beginFrame() override;

    // The ad on the screen, or null.
    const FullScreenAdView* onScreen() const { return onScreen_.get(); }
    const BannerView* banner(std::string_view adUnitId) const;

private:
    using Unit = std::pair<AdKind, std::string>;
    struct PendingLoad {
        Unit unit;
        double due;
    };
    struct LoadedAd {
        size_t creative = 0;
        std::shared_ptr<const Image> picture;
    };

    void completeLoad(const Unit& unit);
    // The creative the next filled load gets, or an error code when it cannot be had.
    int takeCreative(LoadedAd& ad);
    void updateScreen(double now);
    void closeAd();
    void postReward();

    World& world_;
    HouseAdSettings settings_;
    RealClock clock_;
    Random random_;
    std::optional<double> initialisedAt_;
    bool initialised_ = false;
    std::vector<PendingLoad> pendingLoads_;
    std::map<Unit, LoadedAd> ready_;
    size_t nextCreative_ = 0;
    std::unique_ptr<FullScreenAdView> onScreen_;
    std::optional<Unit> onScreenUnit_;
    std::map<std::string, std::unique_ptr<BannerView>, std::less<>> banners_;
};

}  // namespace engine
