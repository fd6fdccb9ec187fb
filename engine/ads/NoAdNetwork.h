#pragma once
// The network of a build without ads: it initialises, and then has nothing to give. Every load
// fails with no fill, nothing is ever ready, a show fails to display and banners are not drawn.
// The facade runs unchanged on it, so game code never has to ask whether there are ads.

#include "engine/ads/AdNetwork.h"

namespace engine {

class NoAdNetwork : public AdNetwork {
public:
    void setKey(std::string_view /*key*/) override {}
    void initialise() override { postInitialised(); }
    void load(AdKind kind, std::string_view adUnitId) override;
    bool isReady(AdKind /*kind*/, std::string_view /*adUnitId*/) const override { return false; }
    void show(AdKind kind, std::string_view adUnitId) override;
    void createBanner(std::string_view /*adUnitId*/, BannerPosition /*position*/) override {}
    void showBanner(std::string_view /*adUnitId*/) override {}
    void destroyBanner(std::string_view /*adUnitId*/) override {}
};

}  // namespace engine
