#pragma once
// The local network's banner: its picture in a strip at one of the seven banner positions, over
// the game and under full-screen ads. It takes no input (the game's buttons under it keep
// working) and is kept across scene loads until destroyed.

#include <string>

#include "engine/ads/AdKind.h"
#include "engine/core/Weak.h"
#include "engine/math/Math.h"

namespace engine {

class SceneObject;
class World;

class BannerView {
public:
    static constexpr int32_t kOrder = 1500;

    BannerView(World& world, const std::string& picture, const std::string& text,
               BannerPosition position);
    // Takes the banner off the screen.
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void setShown(bool shown);
    // The banner's root ("HouseBanner") and its strip ("HouseBanner/Strip"). Null once destroyed.
    SceneObject* root() const;

private:
    Weak<SceneObject> root_;
};

// Where on the screen a banner at that position sits, as an anchor (and pivot) of the screen.
Vec2 bannerAnchor(BannerPosition position);

}  // namespace engine
