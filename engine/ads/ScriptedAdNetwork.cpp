/*
 * Moves each ad unit through three places: load puts it in pendingLoads_, finishLoad moves it to
 * ready_, and show moves it to onScreen_, where it stays until closeAd. A step succeeds only from
 * the place before it, so a test calls initialise and finishInitialising first, then load,
 * finishLoad, show and closeAd in that order. The network calls are recorded before they are
 * checked, so refused ones appear in the log too. Banners live apart, in a map keyed by unit.
 */
#include "engine/ads/ScriptedAdNetwork.h"

#include <algorithm>

namespace engine {

namespace {
// The parts are joined by single spaces with the operation first, which requests() relies on to
// filter by prefix.
std::string describe(std::string_view operation, AdKind kind, std::string_view adUnitId) {
    return std::string(operation) + " " + std::string(adKindName(kind)) + " " +
           std::string(adUnitId);
}

// The result indexes failNextShow_, which has two slots, so the kinds must be numbered 0 and 1.
size_t kindIndex(AdKind kind) {
    return static_cast<size_t>(kind);
}
}  // namespace

void ScriptedAdNetwork::setKey(std::string_view key) {
    record("setKey " + std::string(key));
    key_ = key;
}

void ScriptedAdNetwork::initialise() {
    record("initialise");
    // Once initialisation is complete, a repeated call is recorded but starts nothing, so
    // finishInitialising returns false after it.
    if (!initialised_) initialising_ = true;
}

void ScriptedAdNetwork::load(AdKind kind, std::string_view adUnitId) {
    record(describe("load", kind, adUnitId));
    if (!initialised_) {
        post(AdReport{
            kind, AdEvent::LoadFailed, std::string(adUnitId), ad_errors::kNotInitialised, {}});
        return;
    }
    // Duplicates are kept: two loads of one unit wait for two answers.
    pendingLoads_.emplace_back(kind, adUnitId);
}

bool ScriptedAdNetwork::isReady(AdKind kind, std::string_view adUnitId) const {
    record(describe("isReady", kind, adUnitId));
    return std::find(ready_.begin(), ready_.end(), Unit{kind, adUnitId}) != ready_.end();
}

void ScriptedAdNetwork::show(AdKind kind, std::string_view adUnitId) {
    record(describe("show", kind, adUnitId));
    const Unit unit{kind, adUnitId};
    const auto loaded = std::find(ready_.begin(), ready_.end(), unit);
    if (loaded == ready_.end()) return failDisplay(unit, ad_errors::kNotReady);
    // This check comes before the erase, so an ad refused because another is on screen stays ready
    // for a later show.
    if (onScreen_) return failDisplay(unit, ad_errors::kAlreadyOnScreen);
    ready_.erase(loaded);
    // A show refused above leaves the armed failure in place; only one that would otherwise
    // succeed uses it up, together with the ad. The reset lets the next show go through.
    if (auto& failure = failNextShow_[kindIndex(kind)]) {
        failDisplay(unit, *failure);
        failure.reset();
        return;
    }
    onScreen_ = unit;
    // Only a rewarded ad reports that it is displayed; for the other kind the first report after a
    // successful show is Hidden, from closeAd.
    if (kind == AdKind::Rewarded) post(AdReport{kind, AdEvent::Displayed, unit.second, 0, {}});
}

void ScriptedAdNetwork::failDisplay(const Unit& unit, int errorCode) {
    post(AdReport{unit.first, AdEvent::FailedToDisplay, unit.second, errorCode, {}});
}

void ScriptedAdNetwork::createBanner(std::string_view adUnitId, BannerPosition position) {
    record("createBanner " + std::string(adUnitId) + " " +
           std::string(bannerPositionName(position)));
    // Creating a banner again for the same unit replaces the old one, so it is hidden until the
    // next showBanner.
    banners_.insert_or_assign(std::string(adUnitId), Banner{position, false});
}

void ScriptedAdNetwork::showBanner(std::string_view adUnitId) {
    record("showBanner " + std::string(adUnitId));
    const auto banner = banners_.find(adUnitId);
    if (banner != banners_.end()) banner->second.shown = true;
}

void ScriptedAdNetwork::destroyBanner(std::string_view adUnitId) {
    record("destroyBanner " + std::string(adUnitId));
    const auto banner = banners_.find(adUnitId);
    if (banner != banners_.end()) banners_.erase(banner);
}

void ScriptedAdNetwork::subscribed(std::string_view report) {
    record("subscribe " + std::string(report));
}

bool ScriptedAdNetwork::finishInitialising() {
    if (!initialising_) return false;
    initialising_ = false;
    initialised_ = true;
    postInitialised();
    return true;
}

bool ScriptedAdNetwork::takePendingLoad(const Unit& unit) {
    const auto pending = std::find(pendingLoads_.begin(), pendingLoads_.end(), unit);
    if (pending == pendingLoads_.end()) return false;
    pendingLoads_.erase(pending);
    return true;
}

bool ScriptedAdNetwork::finishLoad(AdKind kind, std::string_view adUnitId) {
    const Unit unit{kind, adUnitId};
    if (!takePendingLoad(unit)) return false;
    // A unit that is already ready gets no second entry, though Loaded is still reported. After
    // two loads and two finishLoad calls, one show therefore leaves the unit not ready.
    if (std::find(ready_.begin(), ready_.end(), unit) == ready_.end()) ready_.push_back(unit);
    post(AdReport{kind, AdEvent::Loaded, unit.second, 0, {}});
    return true;
}

bool ScriptedAdNetwork::failLoad(AdKind kind, std::string_view adUnitId, int errorCode) {
    const Unit unit{kind, adUnitId};
    if (!takePendingLoad(unit)) return false;
    post(AdReport{kind, AdEvent::LoadFailed, unit.second, errorCode, {}});
    return true;
}

void ScriptedAdNetwork::failNextShow(AdKind kind, int errorCode) {
    failNextShow_[kindIndex(kind)] = errorCode;
}

// The ad stays on screen, so this must come before closeAd, and every call until then posts
// another reward.
bool ScriptedAdNetwork::earnReward(AdReward reward) {
    if (!onScreen_ || onScreen_->first != AdKind::Rewarded) return false;
    post(AdReport{AdKind::Rewarded, AdEvent::RewardReceived, onScreen_->second, 0,
                  std::move(reward)});
    return true;
}

bool ScriptedAdNetwork::closeAd() {
    if (!onScreen_) return false;
    // The report is built from onScreen_, so it has to be posted before the reset.
    post(AdReport{onScreen_->first, AdEvent::Hidden, onScreen_->second, 0, {}});
    onScreen_.reset();
    return true;
}

std::vector<std::string> ScriptedAdNetwork::requests() const {
    std::vector<std::string> requests;
    for (const std::string& call : calls_) {
        if (!call.starts_with("isReady ")) requests.push_back(call);
    }
    return requests;
}

std::optional<AdKind> ScriptedAdNetwork::onScreen() const {
    if (!onScreen_) return std::nullopt;
    return onScreen_->first;
}

const ScriptedAdNetwork::Banner* ScriptedAdNetwork::banner(std::string_view adUnitId) const {
    const auto banner = banners_.find(adUnitId);
    return banner == banners_.end() ? nullptr : &banner->second;
}

}  // namespace engine
