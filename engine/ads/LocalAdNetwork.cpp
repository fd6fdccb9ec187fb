#include "engine/ads/LocalAdNetwork.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/ads/BannerView.h"
#include "engine/ads/FullScreenAdView.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Apart from the world's generator, so that ads never change what a seeded race draws.
constexpr uint64_t kRandomSalt = 0xad5eed;
}  // namespace

// The steady clock does not jump when the system time is changed. Its start is arbitrary, so only
// differences between readings mean anything.
double LocalAdNetwork::steadySeconds() {
    using Seconds = std::chrono::duration<double>;
    return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Changes only the rates that completeLoad draws against; delays and creatives stay as the build
// settings have them. AlwaysFail leaves fillRate alone, because the failure draw comes first.
HouseAdSettings LocalAdNetwork::forced(HouseAdSettings settings, AdNetworkChoice choice) {
    if (choice == AdNetworkChoice::House) {
        settings.failureRate = 0.0;
        settings.fillRate = 1.0;
    } else if (choice == AdNetworkChoice::AlwaysFail) {
        settings.failureRate = 1.0;
    }
    return settings;
}

// The generator is seeded from the world's seed, so the same seed and the same sequence of loads
// give the same ad outcomes.
LocalAdNetwork::LocalAdNetwork(World& world, HouseAdSettings settings, RealClock clock)
    : world_(world),
      settings_(std::move(settings)),
      clock_(std::move(clock)),
      random_(world.random().seed() ^ kRandomSalt) {}

// Defined here, where the view classes are complete types, as deleting the owned views requires.
LocalAdNetwork::~LocalAdNetwork() = default;

// The key only matters to a phone SDK's servers; the local network has none to tell.
void LocalAdNetwork::setKey(std::string_view /*key*/) {}

void LocalAdNetwork::initialise() {
    // A repeated call, while waiting or afterwards, keeps the first due time and causes no second
    // report.
    if (!initialised_ && !initialisedAt_) initialisedAt_ = clock_() + settings_.initialiseSeconds;
}

void LocalAdNetwork::load(AdKind kind, std::string_view adUnitId) {
    if (!initialised_) {
        // Fails without the load delay, but still as a posted report.
        post(AdReport{
            kind, AdEvent::LoadFailed, std::string(adUnitId), ad_errors::kNotInitialised, {}});
        return;
    }
    pendingLoads_.push_back({{kind, std::string(adUnitId)}, clock_() + settings_.loadSeconds});
}

bool LocalAdNetwork::isReady(AdKind kind, std::string_view adUnitId) const {
    return ready_.contains(Unit{kind, std::string(adUnitId)});
}

// A missing ad is reported ahead of a busy screen. An ad refused because another is up stays in
// ready_ and can be shown later.
void LocalAdNetwork::show(AdKind kind, std::string_view adUnitId) {
    const Unit unit{kind, std::string(adUnitId)};
    const auto loaded = ready_.find(unit);
    const int error = loaded == ready_.end() ? ad_errors::kNotReady
                      : onScreen_            ? ad_errors::kAlreadyOnScreen
                                             : 0;
    if (error != 0) {
        post(AdReport{kind, AdEvent::FailedToDisplay, unit.second, error, {}});
        return;
    }
    // Moved out before the entry is erased; from here isReady is false for the unit until another
    // load succeeds.
    const LoadedAd ad = std::move(loaded->second);
    ready_.erase(loaded);
    onScreen_ =
        std::make_unique<FullScreenAdView>(world_, kind, settings_.creatives[ad.creative],
                                           ad.picture, settings_, clock_(), [this] { closeAd(); });
    // Kept for the reward and hidden reports, which come after this call has returned.
    onScreenUnit_ = unit;
    if (kind == AdKind::Rewarded) post(AdReport{kind, AdEvent::Displayed, unit.second, 0, {}});
}

void LocalAdNetwork::closeAd() {
    if (!onScreenUnit_) return;
    // Closed before a frame could report the reward it earned (a countdown of 0 s): report it
    // first, as a watched ad pays before it is hidden.
    if (onScreen_ && onScreen_->update(clock_())) postReward();
    post(AdReport{onScreenUnit_->first, AdEvent::Hidden, onScreenUnit_->second, 0, {}});
    onScreenUnit_.reset();
    onScreen_.reset();
}

void LocalAdNetwork::createBanner(std::string_view adUnitId, BannerPosition position) {
    // A banner already under this id is replaced, which takes the old one off the screen. The new
    // one stays hidden until showBanner.
    banners_.insert_or_assign(
        std::string(adUnitId),
        std::make_unique<BannerView>(world_, settings_.banner, settings_.bannerText, position));
}

void LocalAdNetwork::showBanner(std::string_view adUnitId) {
    if (auto banner = banners_.find(adUnitId); banner != banners_.end()) {
        banner->second->setShown(true);
    }
}

void LocalAdNetwork::destroyBanner(std::string_view adUnitId) {
    // Erasing the entry runs the view's destructor, which removes the banner from the screen. An
    // unknown id is ignored.
    if (auto banner = banners_.find(adUnitId); banner != banners_.end()) banners_.erase(banner);
}

const BannerView* LocalAdNetwork::banner(std::string_view adUnitId) const {
    const auto banner = banners_.find(adUnitId);
    return banner == banners_.end() ? nullptr : banner->second.get();
}

void LocalAdNetwork::beginFrame() {
    const double now = clock_();
    if (initialisedAt_ && now >= *initialisedAt_) {
        // Cleared so that the initialised report is posted once.
        initialisedAt_.reset();
        initialised_ = true;
        postInitialised();
    }
    // Completed in the order asked; a load asked for by a report handler waits its own delay.
    std::vector<PendingLoad> due;
    // The predicate also copies each due load out before it is removed. At a clock of 10, loads
    // due at 9 and 10 complete now and one due at 10.5 stays.
    std::erase_if(pendingLoads_, [&](const PendingLoad& load) {
        if (load.due > now) return false;
        due.push_back(load);
        return true;
    });
    for (const PendingLoad& load : due) completeLoad(load.unit);
    updateScreen(now);
}

// Draws up to twice: first for a network failure, then, if that passes, for a fill. With a
// failureRate of 0.1 and a fillRate of 0.9, a draw of 0.05 is a network error, 0.5 then 0.95 is no
// fill, and 0.5 then 0.4 goes on to a creative.
void LocalAdNetwork::completeLoad(const Unit& unit) {
    int error = 0;
    LoadedAd ad;
    if (random_.value() < settings_.failureRate) {
        error = ad_errors::kNetworkError;
    } else if (random_.value() >= settings_.fillRate) {
        error = ad_errors::kNoFill;
    } else {
        error = takeCreative(ad);
    }
    if (error != 0) {
        post(AdReport{unit.first, AdEvent::LoadFailed, unit.second, error, {}});
        return;
    }
    // A second load for the same unit replaces the ad that was waiting.
    ready_.insert_or_assign(unit, std::move(ad));
    post(AdReport{unit.first, AdEvent::Loaded, unit.second, 0, {}});
}

int LocalAdNetwork::takeCreative(LoadedAd& ad) {
    // Also keeps the remainder below from dividing by zero.
    if (settings_.creatives.empty()) return ad_errors::kNoFill;
    ad.creative = nextCreative_;
    // Creatives take turns: with three the order is 0, 1, 2, 0. The turn advances before the
    // picture is read, so one that cannot be shown does not block the next load.
    nextCreative_ = (nextCreative_ + 1) % settings_.creatives.size();
    // Read now, as an SDK downloads its creative before it reports the ad loaded.
    const std::string& picture = settings_.creatives[ad.creative].picture;
    // The text logged when no asset library is provided.
    std::string problem = "there is no asset library";
    if (auto* assets = world_.service<AssetLibrary>()) {
        // Drawn over the whole screen, never much smaller than itself.
        ad.picture = assets->freshImage(picture, problem, false);
    }
    if (!ad.picture) {
        world_.log().warning("house ads: the creative '" + picture + "' cannot be shown (" +
                             problem + "); the load fails");
        return ad_errors::kCreativeMissing;
    }
    return 0;
}

void LocalAdNetwork::updateScreen(double now) {
    if (!onScreen_) return;
    if (!onScreen_->root()) {
        // Taken off the screen by something else (the world is ending): the ad is over.
        closeAd();
        return;
    }
    if (onScreen_->update(now)) postReward();
}

void LocalAdNetwork::postReward() {
    post(AdReport{AdKind::Rewarded, AdEvent::RewardReceived, onScreenUnit_->second, 0,
                  AdReward{"gold", 1}});
}

}  // namespace engine
