/*
 * Takes one banner from its first frame to the tap on it. onBeforeFirstFrame decides whether Show
 * starts the ShowBanner routine, which waits, downloads the list, lets Init filter it into
 * tempBase, picks a game and downloads its picture. Only then is the canvas enabled; a step that
 * yields nothing ends the routine before that. The tap's address is left in bannerAppURL, where
 * BtnBanner reads it.
 */
#include "game/promo/CrossPromoBanner.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/app/LinkOpener.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/net/Download.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Picture.h"
#include "game/promo/CrossGameList.h"
#include "game/promo/CrossPromoData.h"
#include "game/promo/FormatText.h"
#include "game/promo/LinkText.h"

namespace game {
namespace {

constexpr float kShortestDelay = 0.15f;

std::string lowerCase(std::string text) {
    // The lambda takes an unsigned char because tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

void CrossPromoBanner::describe(engine::Fields<CrossPromoBanner>& f) {
    f.field("showOnStart", &CrossPromoBanner::showOnStart)
        .field("onceShow", &CrossPromoBanner::onceShow)
        .field("delay", &CrossPromoBanner::delay)
        .field("removeThisApp", &CrossPromoBanner::removeThisApp)
        .field("bannerServerURL", &CrossPromoBanner::bannerServerURL)
        .field("uiBannerImg", &CrossPromoBanner::uiBannerImg)
        .action("Show", &CrossPromoBanner::Show)
        .action("BtnBanner", &CrossPromoBanner::BtnBanner);
}

engine::Canvas* CrossPromoBanner::CanvasBanner() const {
    return object().findInAncestors<engine::Canvas>();
}

void CrossPromoBanner::onBeforeFirstFrame() {
    CrossPromoData& data = CrossPromoData::Of(world());
    // Tested before the flag is taken below; in the other order the first banner would find its
    // own mark and stay hidden.
    if (data.isCrossShowed && onceShow) {
        delay = -1.0f;
        return;
    }
    // Taken by the first such banner whether or not it shows.
    if (onceShow) data.isCrossShowed = true;
    if (showOnStart) {
        Show();
    } else {
        delay = -1.0f;
    }
}

void CrossPromoBanner::Show() {
    startRoutine(ShowBanner());
}

engine::Routine CrossPromoBanner::ShowBanner() {
    const std::string platform = "android";
    // A delay of 2 waits 2 seconds; 0, or the -1 set in onBeforeFirstFrame, waits 0.15, so a later
    // call of Show still works after the banner was held back at the start.
    co_await engine::waitSeconds(delay > 0.0f ? delay : kShortestDelay);
    auto* downloads = world().service<engine::Downloads>();
    if (!downloads) co_return;
    const auto list = downloads->text(ListRequest(*downloads, platform));
    co_await engine::waitFor(list);
    // A failed download reads as an empty text.
    if (list->failed() || list->text().empty()) co_return;
    Init(list->text());
    if (tempBase.empty()) co_return;
    // A copy, not a reference: the routine is suspended again below, and another Show may replace
    // tempBase through Init in the meantime.
    const CrossGame game = tempBase[static_cast<size_t>(
        world().random().range(0, static_cast<int32_t>(tempBase.size())))];
    const auto picture = downloads->picture(PictureRequest(*downloads, game));
    co_await engine::waitFor(picture);
    if (!picture->picture()) {
        world().log().warning("CrossPromoBanner: no banner, the picture '" + game.img +
                              "' did not come: " + picture->error());
        co_return;
    }
    SetBanner(picture->picture());
    if (engine::Canvas* canvas = CanvasBanner()) canvas->setEnabled(true);
    bannerAppURL = game.GetUrl();
}

engine::DownloadRequest CrossPromoBanner::ListRequest(const engine::Downloads& downloads,
                                                      const std::string& platform) const {
    // The shipped list comes first, then this banner's own address, then the build's. In a format,
    // "{0}" takes the company name and "{1}" the platform: for the package "com.studio.game",
    // "{0}/{1}" becomes "studio/android".
    const std::string& shipped = world().build().crossPromoShippedList;
    if (!shipped.empty()) return {downloads.shippedFileAddress(shipped), shipped};
    const std::string& format =
        bannerServerURL.empty() ? world().build().crossPromoListUrl : bannerServerURL;
    return {formatText(format, {GetCompanyName(), platform}), {}};
}

engine::DownloadRequest CrossPromoBanner::PictureRequest(const engine::Downloads& downloads,
                                                         const CrossGame& game) const {
    const std::string& shipped = world().build().crossPromoShippedList;
    if (shipped.empty()) return {game.img, {}};
    // The entry's picture is a path relative to the list's folder: a list at "promo/list.txt" and
    // a picture "a.png" give "promo/a.png". Without a shipped list the same field is the whole
    // download address.
    const std::string asset =
        (std::filesystem::path(shipped).parent_path() / game.img).generic_string();
    return {downloads.shippedFileAddress(asset), asset};
}

void CrossPromoBanner::SetBanner(std::shared_ptr<engine::Image> picture) {
    // Drawn at about its own size: no smaller copies.
    picture->mipmapped = false;
    // The move empties this pointer, so the change to the image has to come before it.
    if (uiBannerImg) uiBannerImg->image = std::move(picture);
}

// Replaces tempBase as a whole, so repeated calls of Show do not pile up entries. A refused list
// leaves it empty, and ShowBanner stops there.
void CrossPromoBanner::Init(const std::string& _txtFile) {
    CrossGameList list = parseCrossGameList(_txtFile);
    if (!list.problem.empty())
        world().log().debug("CrossPromoBanner: list refused, " + list.problem);
    tempBase = std::move(list.games);
    // The package identifier goes into a store link as it is: only an identifier may.
    std::erase_if(tempBase, [this](const CrossGame& game) {
        if (isPackageIdentifier(game.bundle)) return false;
        world().log().debug("CrossPromoBanner: entry '" + game.bundle +
                            "' dropped, not a package identifier");
        return true;
    });
    RemoveThis();
}

void CrossPromoBanner::RemoveThis() {
    if (!removeThisApp) return;
    const std::string self = lowerCase(world().build().packageId);
    const auto it = std::find_if(tempBase.begin(), tempBase.end(),
                                 [&self](const CrossGame& game) { return game.bundle == self; });
    // The list need not contain this game, and erasing at end() is undefined.
    if (it != tempBase.end()) tempBase.erase(it);
}

void CrossPromoBanner::BtnBanner() {
    world().log().info("OPEN " + bannerAppURL);
    if (auto* links = world().service<engine::LinkOpener>()) links->open(bannerAppURL);
    // The banner is hidden even when there is no LinkOpener to take the address.
    if (engine::Canvas* canvas = CanvasBanner()) canvas->setEnabled(false);
}

// Takes the text between the first two dots: "com.studio.game" and "com.studio" both give
// "studio". An identifier without a dot gives an empty text, which then fills the company's place
// in the list address.
std::string CrossPromoBanner::GetCompanyName() const {
    const std::string& id = world().build().packageId;
    const size_t first = id.find('.');
    if (first == std::string::npos) return {};
    const size_t second = id.find('.', first + 1);
    return id.substr(first + 1,
                     second == std::string::npos ? std::string::npos : second - first - 1);
}

}  // namespace game
