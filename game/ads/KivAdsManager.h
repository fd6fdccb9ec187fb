#pragma once
// The one way the game shows ads: interstitials, rewarded videos and a banner, over the world's
// ad network. One facade lives for the whole run (the first one created, in the first scene).
// While a real full-screen ad is on screen the game is muted and frozen; a development build
// shows a placeholder panel instead and grants rewards at once.

#include <functional>
#include <string>

#include "engine/ads/AdKind.h"
#include "engine/ads/AdReport.h"
#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SingleInstance.h"

namespace engine {
class AdNetwork;
class Button;
class Label;
class SceneObject;
}  // namespace engine

namespace game {

class KivAdsManager : public engine::Component {
public:
    using Callback = std::function<void()>;

    bool isNeedBanner = false;
    // The ad-unit ids come from the build settings, never from the scene.
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    std::string bannerAdUnitId;
    engine::BannerPosition bannerPosition = engine::BannerPosition::BottomCenter;
    bool isUsedAdsSdk = false;

    static engine::SingleInstance<KivAdsManager> Instance;

    static void describe(engine::Fields<KivAdsManager>& fields) {
        fields.field("isNeedBanner", &KivAdsManager::isNeedBanner)
            .field("bannerPosition", &KivAdsManager::bannerPosition)
            .field("isUsedAdsSdk", &KivAdsManager::isUsedAdsSdk);
    }

    // Read through Instance; false while there is no facade.
    static bool IsAvailableRewarded();
    static bool IsAvailableInterstitial();

    void ShowInterstitial(Callback interstitialCompleted);
    void ShowRewarded(Callback rewardCompleted, Callback rewardUnCompleted);
    void ShowBanner();
    void HideBanner();

protected:
    void onCreated() override;
    void onBeforeFirstFrame() override;

private:
    using Handler = void (KivAdsManager::*)(const engine::AdReport&);

    bool IsAvailableRewardedAds() const;
    bool IsAvailableInterstitialAds() const;
    void InitAdsSdk();
    void InitializeInterstitial();
    void InitializeRewarded();
    void LoadInterstitial();
    void LoadRewardedAd();
    void ShowFakeAd(const std::string& message);
    void CloseFakeAd();
    void CreateBanner();

    void OnInterstitialLoadedEvent(const engine::AdReport& report);
    void OnInterstitialFailedEvent(const engine::AdReport& report);
    void InterstitialFailedToDisplayEvent(const engine::AdReport& report);
    void OnInterstitialDismissedEvent(const engine::AdReport& report);
    void OnRewardedAdLoadedEvent(const engine::AdReport& report);
    void OnRewardedAdFailedEvent(const engine::AdReport& report);
    void OnRewardedAdFailedToDisplayEvent(const engine::AdReport& report);
    void OnRewardedAdDisplayedEvent(const engine::AdReport& report);
    void OnRewardedAdDismissedEvent(const engine::AdReport& report);
    void OnRewardedAdReceivedRewardEvent(const engine::AdReport& report);

    void takeAdSettings();
    void findFakeAd();
    // Null while the ads are off (settings missing or malformed, or no network in the world).
    engine::AdNetwork* network() const;
    void subscribe(engine::AdKind kind, engine::AdEvent event, Handler handler);
    void showFullScreen(engine::AdKind kind, const std::string& adUnitId);
    void setSoundAndTime(float value);
    static void run(const Callback& callback);

    engine::SceneObject* adCanvasGO = nullptr;
    engine::Button* fakeAdevertButton = nullptr;
    engine::Label* fakeAdevertText = nullptr;
    Callback rewardComplited;
    Callback rewardUnComplited;
    Callback interstitialCompleted;

    std::string sdkKey_;
    bool adsOff_ = true;
};

}  // namespace game
