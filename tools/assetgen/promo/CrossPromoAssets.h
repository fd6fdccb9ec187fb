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
// The face of the banner's title, Debian's fonts-dejavu-core (the interface's bold face).
inline constexpr const char* kPromoTitleFont = HR_TITLE_FONT;

// promo/games.txt: picture (beside the list), package identifier, other-store id.
std::string crossPromoListText();
// promo/horsefarm.png: a horse in a paddock under a summer sky, and the game's name.
Canvas paintFarmBanner(PosterHorse& horse);

}  // namespace assetgen
