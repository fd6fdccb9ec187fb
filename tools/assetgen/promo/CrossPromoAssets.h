#pragma once
// What the cross-promotion banner reads in builds without a server (promo/*): a list of the
// publisher's other games and the banner picture its one line names, sized for the main menu's
// promotion strip.

#include <string>

#include "tools/assetgen/ads/PosterHorse.h"
#include "tools/assetgen/texture/Canvas.h"

namespace assetgen {

inline constexpr int kPromoBannerWidth = 620;
inline constexpr int kPromoBannerHeight = 110;

// promo/games.txt: picture (beside the list), package identifier, other-store id.
std::string crossPromoListText();
// promo/horsefarm.png: a horse at a walk in a paddock under a summer sky.
Canvas paintFarmBanner(PosterHorse& horse);

}  // namespace assetgen
