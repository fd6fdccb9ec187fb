#pragma once
// The two kinds of full-screen ad, and where a banner sits on the screen.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class AdKind : int32_t { Interstitial = 0, Rewarded = 1 };

// The seven places a network can put a banner; designers pick one by name in a scene.
enum class BannerPosition : int32_t {
    TopLeft = 0,
    TopCenter,
    TopRight,
    Centered,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

inline constexpr std::array<AdKind, 2> kAdKinds{AdKind::Interstitial, AdKind::Rewarded};
inline constexpr std::array<BannerPosition, 7> kBannerPositions{
    BannerPosition::TopLeft,    BannerPosition::TopCenter,  BannerPosition::TopRight,
    BannerPosition::Centered,   BannerPosition::BottomLeft, BannerPosition::BottomCenter,
    BannerPosition::BottomRight};

// "interstitial", "rewarded".
std::string_view adKindName(AdKind kind);
// The enumerator's own name ("BottomCenter"), as scenes write it.
std::string_view bannerPositionName(BannerPosition position);
// The position of that name; empty for any other text.
std::optional<BannerPosition> bannerPositionNamed(std::string_view name);

}  // namespace engine
