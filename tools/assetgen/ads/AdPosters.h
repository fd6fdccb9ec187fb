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
// The field of eight at full gallop, every coat, jockeys in their silks.
Canvas paintHorsesPoster(PosterHorse& horse);
// Horses for sale on stands under spotlights, with price tags and piles of gold coins.
Canvas paintShopPoster(PosterHorse& horse);
// The stable yard: horses over the half-doors of their stalls, one in the yard.
Canvas paintStablesPoster(PosterHorse& horse);
// A galloping horse and jockey, silk-coloured slashes and a gold band.
Canvas paintBanner(PosterHorse& horse);

}  // namespace assetgen
