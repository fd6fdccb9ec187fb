/*
 * Runs the game's interstitial, rewarded and banner ads through the engine's ad network, from one
 * claimed instance. Creation reads the ad settings and hides the placeholder ad; before the first
 * frame the network is started, and once it reports itself initialised the handlers are subscribed
 * and the first ads requested. Showing a full-screen ad stores the caller's callbacks and stops
 * sound and time, and the network's reports later bring these back and request the next ad. In a
 * development build the show calls run their callback at once and open the placeholder instead.
 */
#include "game/ads/KivAdsManager.h"

#include <algorithm>
#include <utility>

#include "engine/ads/AdNetwork.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "game/ads/AdSettings.h"

namespace game {

using engine::AdEvent;
using engine::AdKind;
using engine::AdReport;

engine::SingleInstance<KivAdsManager> KivAdsManager::Instance;

namespace {
constexpr float kLoadRetrySeconds = 3.0f;
constexpr float kBannerDelaySeconds = 2.0f;
}  // namespace

// False while no instance holds the slot, so callers need no check of their own.
bool KivAdsManager::IsAvailableRewarded() {
    return Instance && Instance->IsAvailableRewardedAds();
}

bool KivAdsManager::IsAvailableInterstitial() {
    return Instance && Instance->IsAvailableInterstitialAds();
}

void KivAdsManager::onCreated() {
    // An instance that fails to claim the slot leaves here with nothing set up, and
    // onBeforeFirstFrame makes the same distinction before it starts the network.
    if (!Instance.claim(*this)) return;
    if (!world().findComponent<engine::EventSystem>()) {
        world().log().error("It seems that the scene doesn't have EventSystem.");
    }
    takeAdSettings();
    // The order matters: the lookup fills the button pointer that the next line tests, and the
    // final close hides a canvas the scene left active.
    findFakeAd();
    if (fakeAdevertButton) fakeAdevertButton->addClickHandler([this] { CloseFakeAd(); });
    CloseFakeAd();
}

void KivAdsManager::onBeforeFirstFrame() {
    if (Instance.get() == this && isUsedAdsSdk) InitAdsSdk();
}

void KivAdsManager::takeAdSettings() {
    AdSettingsResult read = readAdSettings(world().build());
    // On a refusal the ids and adsOff_ keep the values they had. The problem text names settings
    // without their values, so it can be logged.
    if (!read.settings) {
        world().log().warning(read.problem);
        return;
    }
    sdkKey_ = std::move(read.settings->sdkKey);
    interstitialAdUnitId = std::move(read.settings->interstitialAdUnitId);
    rewardedAdUnitId = std::move(read.settings->rewardedAdUnitId);
    bannerAdUnitId = std::move(read.settings->bannerAdUnitId);
    // Cleared last, when the key and all the ids are in place, because network() hands out the
    // service as soon as this is false.
    adsOff_ = false;
}

void KivAdsManager::findFakeAd() {
    adCanvasGO = object().child("AdCanvas");
    if (adCanvasGO) {
        if (auto* text = adCanvasGO->child("FakeMessageText"))
            fakeAdevertText = text->find<engine::Label>();
        if (auto* close = adCanvasGO->child("CloseButton"))
            fakeAdevertButton = close->find<engine::Button>();
    }
    // A missing piece is logged but stops nothing: the code that uses these pointers tests them
    // first.
    if (!adCanvasGO || !fakeAdevertText || !fakeAdevertButton) {
        world().log().error(
            "KivAdsManager needs a child AdCanvas with a FakeMessageText label and a CloseButton "
            "button; the development build's placeholder ad is incomplete");
    }
}

// Null when ads are off or when the world has no ad network service, so callers have to test the
// result or already know an ad is ready.
engine::AdNetwork* KivAdsManager::network() const {
    return adsOff_ ? nullptr : world().service<engine::AdNetwork>();
}

bool KivAdsManager::IsAvailableRewardedAds() const {
    engine::AdNetwork* sdk = isUsedAdsSdk ? network() : nullptr;
    return sdk && sdk->isReady(AdKind::Rewarded, rewardedAdUnitId);
}

bool KivAdsManager::IsAvailableInterstitialAds() const {
    engine::AdNetwork* sdk = isUsedAdsSdk ? network() : nullptr;
    return sdk && sdk->isReady(AdKind::Interstitial, interstitialAdUnitId);
}

void KivAdsManager::InitAdsSdk() {
    engine::AdNetwork* sdk = network();
    if (!sdk) return;
    // Registered before initialise is called, so that even a report made during that call finds
    // its handler. The key is likewise set first.
    sdk->onInitialised(*this, [this] {
        InitializeInterstitial();
        InitializeRewarded();
    });
    sdk->setKey(sdkKey_);
    sdk->initialise();
}

// Wraps a member function in a lambda bound to this object, so each kind and event pair can be
// routed to its own method. Without a network nothing is subscribed.
void KivAdsManager::subscribe(AdKind kind, AdEvent event, Handler handler) {
    if (engine::AdNetwork* sdk = network()) {
        sdk->onReport(kind, event, *this,
                      [this, handler](const AdReport& report) { (this->*handler)(report); });
    }
}

// The subscriptions come before the first load, so its result cannot arrive unheard.
void KivAdsManager::InitializeInterstitial() {
    subscribe(AdKind::Interstitial, AdEvent::Loaded, &KivAdsManager::OnInterstitialLoadedEvent);
    subscribe(AdKind::Interstitial, AdEvent::LoadFailed, &KivAdsManager::OnInterstitialFailedEvent);
    subscribe(AdKind::Interstitial, AdEvent::FailedToDisplay,
              &KivAdsManager::InterstitialFailedToDisplayEvent);
    subscribe(AdKind::Interstitial, AdEvent::Hidden, &KivAdsManager::OnInterstitialDismissedEvent);
    LoadInterstitial();
}

void KivAdsManager::InitializeRewarded() {
    subscribe(AdKind::Rewarded, AdEvent::Loaded, &KivAdsManager::OnRewardedAdLoadedEvent);
    subscribe(AdKind::Rewarded, AdEvent::LoadFailed, &KivAdsManager::OnRewardedAdFailedEvent);
    subscribe(AdKind::Rewarded, AdEvent::FailedToDisplay,
              &KivAdsManager::OnRewardedAdFailedToDisplayEvent);
    subscribe(AdKind::Rewarded, AdEvent::Displayed, &KivAdsManager::OnRewardedAdDisplayedEvent);
    subscribe(AdKind::Rewarded, AdEvent::Hidden, &KivAdsManager::OnRewardedAdDismissedEvent);
    subscribe(AdKind::Rewarded, AdEvent::RewardReceived,
              &KivAdsManager::OnRewardedAdReceivedRewardEvent);
    LoadRewardedAd();
}

void KivAdsManager::LoadInterstitial() {
    if (engine::AdNetwork* sdk = network()) sdk->load(AdKind::Interstitial, interstitialAdUnitId);
}

void KivAdsManager::LoadRewardedAd() {
    if (engine::AdNetwork* sdk = network()) sdk->load(AdKind::Rewarded, rewardedAdUnitId);
}

// --- reports ---

void KivAdsManager::OnInterstitialLoadedEvent(const AdReport& /*report*/) {}

void KivAdsManager::OnInterstitialFailedEvent(const AdReport& /*report*/) {
    // Waits 3 seconds instead of asking again at once. A further failure comes back here, so the
    // attempts go on until a load succeeds.
    callAfter(kLoadRetrySeconds, [this] { LoadInterstitial(); });
}

void KivAdsManager::InterstitialFailedToDisplayEvent(const AdReport& /*report*/) {
    // Undoes the zero that showFullScreen set before the ad failed to appear; without this the
    // game would stay silent and frozen.
    setSoundAndTime(1.0f);
    LoadInterstitial();
}

void KivAdsManager::OnInterstitialDismissedEvent(const AdReport& /*report*/) {
    run(interstitialCompleted);
    setSoundAndTime(1.0f);
    LoadInterstitial();
}

void KivAdsManager::OnRewardedAdLoadedEvent(const AdReport& /*report*/) {}

void KivAdsManager::OnRewardedAdFailedEvent(const AdReport& /*report*/) {
    callAfter(kLoadRetrySeconds, [this] { LoadRewardedAd(); });
}

void KivAdsManager::OnRewardedAdFailedToDisplayEvent(const AdReport& /*report*/) {
    setSoundAndTime(1.0f);
    LoadRewardedAd();
}

void KivAdsManager::OnRewardedAdDisplayedEvent(const AdReport& /*report*/) {}

void KivAdsManager::OnRewardedAdDismissedEvent(const AdReport& /*report*/) {
    run(rewardUnComplited);
    setSoundAndTime(1.0f);
    LoadRewardedAd();
}

void KivAdsManager::OnRewardedAdReceivedRewardEvent(const AdReport& /*report*/) {
    run(rewardComplited);
    setSoundAndTime(1.0f);
    LoadRewardedAd();
}

// --- showing ---

void KivAdsManager::ShowInterstitial(Callback completed) {
    // Stored before anything is shown, since the report that runs it arrives through a separate
    // handler.
    interstitialCompleted = std::move(completed);
    if (world().isDevelopmentBuild()) {
        run(interstitialCompleted);
        ShowFakeAd("Interstitial Ads");
        return;
    }
    // With no ad ready, sound and time are left alone: showFullScreen would stop them with no ad
    // whose report could start them again.
    if (IsAvailableInterstitialAds()) showFullScreen(AdKind::Interstitial, interstitialAdUnitId);
}

void KivAdsManager::ShowRewarded(Callback rewardCompleted, Callback rewardUnCompleted) {
    rewardComplited = std::move(rewardCompleted);
    rewardUnComplited = std::move(rewardUnCompleted);
    // A development build takes this path whether or not the network has an ad, so rewards can be
    // tried without one.
    if (world().isDevelopmentBuild()) {
        run(rewardComplited);
        ShowFakeAd("Rewarded Video Ads");
        return;
    }
    if (IsAvailableRewardedAds()) showFullScreen(AdKind::Rewarded, rewardedAdUnitId);
}

void KivAdsManager::showFullScreen(AdKind kind, const std::string& adUnitId) {
    setSoundAndTime(0.0f);
    // The pointer is not tested here because both callers have just had a ready answer from the
    // same network. A new caller must check availability first.
    network()->show(kind, adUnitId);
}

// One value drives both volume and time scale: 0 silences and freezes the game, 1 restores both.
// Without an audio device only the time scale changes.
void KivAdsManager::setSoundAndTime(float value) {
    if (auto* audio = world().service<engine::AudioDevice>()) audio->setVolume(value);
    world().clock().setTimeScale(value);
}

void KivAdsManager::run(const Callback& callback) {
    // A copy: the callback may show another ad, which replaces the slot it is running from.
    if (Callback copy = callback) copy();
}

void KivAdsManager::ShowFakeAd(const std::string& message) {
    if (adCanvasGO) adCanvasGO->setActive(true);
    if (fakeAdevertText) fakeAdevertText->text = message;
}

void KivAdsManager::CloseFakeAd() {
    if (adCanvasGO) adCanvasGO->setActive(false);
}

// --- banner ---

void KivAdsManager::ShowBanner() {
    // The network is looked up when the 2 seconds are over, not at the time of this call.
    if (isNeedBanner) callAfter(kBannerDelaySeconds, [this] { CreateBanner(); });
}

void KivAdsManager::CreateBanner() {
    engine::AdNetwork* sdk = network();
    if (!sdk) return;
    // Guards against a value outside the engine's list of positions. The replacement is kept in
    // the member, so the next call passes without a second warning.
    if (std::find(engine::kBannerPositions.begin(), engine::kBannerPositions.end(),
                  bannerPosition) == engine::kBannerPositions.end()) {
        world().log().warning(
            "KivAdsManager: unknown bannerPosition; the banner goes to BottomCenter");
        bannerPosition = engine::BannerPosition::BottomCenter;
    }
    sdk->createBanner(bannerAdUnitId, bannerPosition);
    sdk->showBanner(bannerAdUnitId);
}

void KivAdsManager::HideBanner() {
    // The banner is destroyed, not just hidden, so showing it again goes through CreateBanner.
    if (engine::AdNetwork* sdk = network()) sdk->destroyBanner(bannerAdUnitId);
}

}  // namespace game
