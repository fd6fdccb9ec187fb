#pragma once
// The house ads' pictures (ads/*.png): posters of 960 x 540 that the ad view fills the screen
// with and writes its headline over, and a 640 x 100 banner. No text in them; the lowest fifth
// of each poster stays dark and quiet so white text reads there.

#include "tools/assetgen/ads/PosterHorse.h"
#include "tools/assetgen/texture/Canvas.h"

namespace assetgen {

inline constexpr int kPosterWidth = 960;
inline constexpr int kPosterHeight = 540;
inline constexpr int kBannerWidth = 640;
inline constexpr int kBannerHeight = 100;

// Each draws its horses with `horse`, which the four share.
Canvas paintHorsesPoster(PosterHorse& horse);  // the field at full gallop, in coats and silks
Canvas paintShopPoster(PosterHorse& horse);    // horses for sale under spotlights, price tags, gold
Canvas paintStablesPoster(PosterHorse& horse);  // the stable yard, horses in their stalls
Canvas paintBanner(PosterHorse& horse);         // a galloping horse on a gold band in silk colours

}  // namespace assetgen
