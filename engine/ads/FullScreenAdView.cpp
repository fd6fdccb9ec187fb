#include "engine/ads/FullScreenAdView.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Label.h"
#include "engine/ui/NarrowLayout.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/UiElements.h"

namespace engine {

namespace {

// The poster fills the height of the screen (the canvas follows the height); a wider screen
// shows black beside it, a narrower one crops its sides.
const Vec2 kPosterSize{1920.0f, 1080.0f};
// A finger's height at least.
const Vec2 kCloseSize{250.0f, 120.0f};
const Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kBand{0.0f, 0.0f, 0.0f, 0.55f};
const Color kGold{1.0f, 0.84f, 0.3f, 1.0f};
const Color kCorner{0.05f, 0.06f, 0.09f, 0.8f};
const Color kTag{1.0f, 0.84f, 0.3f, 1.0f};
const Color kTagText{0.1f, 0.08f, 0.02f, 1.0f};
const Color kCloseGrey{0.18f, 0.2f, 0.26f, 0.95f};

// Rounds up, so 2.1 seconds left reads 3 and 0 comes only once the time is reached. A time already
// past is clamped to 0.
int secondsLeft(double until, double now) {
    return static_cast<int>(std::ceil(std::max(until - now, 0.0)));
}

}  // namespace

FullScreenAdView::FullScreenAdView(World& world, AdKind kind, const HouseAdCreative& creative,
                                   std::shared_ptr<const Image> picture,
                                   const HouseAdSettings& timing, double now,
                                   std::function<void()> closed)
    : world_(world),
      kind_(kind),
      closeAt_(now + (kind == AdKind::Rewarded ? timing.rewardSeconds : timing.closeAfterSeconds)),
      closed_(std::move(closed)) {
    SceneObject& root = modalCanvasRoot(world, "HouseAd", kOrder);
    addPicture(coveringElement(world, root, "Backdrop"), kBlack);
    buildPoster(root, creative, std::move(picture));
    buildCorner(root);
    buildCloseButton(root);
    root.setActive(true);
    // An ad asked for while a scene is being left stays on screen in the next one.
    world.keep(root);
    root_ = Weak<SceneObject>(&root);
    advance(now);
}

FullScreenAdView::~FullScreenAdView() {
    if (SceneObject* root = this->root()) root->destroy();
}

SceneObject* FullScreenAdView::root() const {
    return root_.live();
}

// A line across the band, 60 reference pixels in from each end.
SceneObject& FullScreenAdView::bandLine(SceneObject& band, std::string name, float y,
                                        float height) {
    SceneObject& line = placedElement(world_, band, std::move(name), {0.0f, y}, {-120.0f, height});
    auto& rect = *line.find<ScreenRect>();
    rect.anchorMin.x = 0.0f;
    rect.anchorMax.x = 1.0f;
    return line;
}

void FullScreenAdView::buildPoster(SceneObject& root, const HouseAdCreative& creative,
                                   std::shared_ptr<const Image> picture) {
    SceneObject& poster = placedElement(world_, root, "Poster", Vec2(0.0f), kPosterSize);
    addPicture(poster, kWhite, creative.picture).image = std::move(picture);
    // Along the poster's bottom edge, as wide as the poster or, where the screen crops the
    // poster's sides, as the screen, so that the words stay on it.
    const Vec2 bandAt{0.0f, -kPosterSize.y * 0.5f};
    SceneObject& band = placedElement(world_, root, "Band", bandAt, {kPosterSize.x, 250.0f});
    band.find<ScreenRect>()->pivot = {0.5f, 0.0f};
    auto& cropped = band.add<NarrowLayout>();
    cropped.belowAspect = kPosterSize.x / kPosterSize.y;
    cropped.anchorMin = {0.0f, 0.5f};
    cropped.anchorMax = {1.0f, 0.5f};
    cropped.pivot = {0.5f, 0.0f};
    cropped.position = bandAt;
    cropped.size = {0.0f, 250.0f};
    addPicture(band, kBand);
    addLabel(bandLine(band, "Headline", 45.0f, 110.0f), creative.headline, 86.0f, kGold);
    addLabel(bandLine(band, "Text", -60.0f, 70.0f), creative.text, 46.0f, kWhite);
    SceneObject& tag =
        placedElement(world_, root, "AdTag", {24.0f, -24.0f}, {96.0f, 60.0f}, {0.0f, 1.0f});
    addPicture(tag, kTag);
    addLabel(coveringElement(world_, tag, "Caption"), "Ad", 40.0f, kTagText);
}

// What the player waits for: the seconds to the close button, or to the reward.
void FullScreenAdView::buildCorner(SceneObject& root) {
    const bool rewarded = kind_ == AdKind::Rewarded;
    SceneObject& wait = rewarded ? placedElement(world_, root, "RewardTimer", {0.0f, -30.0f},
                                                 {760.0f, 100.0f}, {0.5f, 1.0f})
                                 : placedElement(world_, root, "Countdown", {-30.0f, -30.0f},
                                                 kCloseSize.y * Vec2(1.0f), {1.0f, 1.0f});
    if (rewarded) {
        // Between the tag and CLOSE on a screen too narrow for the whole line.
        auto& narrow = wait.add<NarrowLayout>();
        narrow.belowAspect = 1.25f;
        narrow.anchorMin = narrow.anchorMax = narrow.pivot = {0.5f, 1.0f};
        narrow.position = {0.0f, -30.0f};
        narrow.size = {500.0f, 100.0f};
    }
    addPicture(wait, kCorner);
    waitLabel_ = Weak<Label>(
        &addLabel(coveringElement(world_, wait, "Caption"), "", rewarded ? 50.0f : 60.0f, kWhite));
}

void FullScreenAdView::buildCloseButton(SceneObject& root) {
    SceneObject& close =
        placedElement(world_, root, "CloseButton", {-30.0f, -30.0f}, kCloseSize, {1.0f, 1.0f});
    addCaptionedButton(world_, close, "CLOSE", 52.0f, kCloseGrey, kWhite).addClickHandler([this] {
        if (!closable_ || !closed_) return;
        // A copy: closing takes this view, and the callback with it, off the screen.
        const std::function<void()> closed = closed_;
        closed();
    });
    close.add<KeyShortcut>().keys = {"Escape"};
    close.setActive(false);
    closeButton_ = Weak<SceneObject>(&close);
}

bool FullScreenAdView::update(double now) {
    advance(now);
    // Reported here, never where the countdown ends: with no countdown it ends as the view is
    // made, and the reward must still reach the network once.
    if (!rewardEarned_ || rewardReported_) return false;
    rewardReported_ = true;
    return true;
}

void FullScreenAdView::advance(double now) {
    if (closable_) return;
    Label* wait = waitLabel_.get();
    const int left = secondsLeft(closeAt_, now);
    if (left > 0) {
        if (wait) {
            wait->text = kind_ == AdKind::Rewarded ? "Reward in " + std::to_string(left) + " s"
                                                   : std::to_string(left);
        }
        return;
    }
    showClose();
    if (kind_ != AdKind::Rewarded) {
        if (wait) wait->object().parent()->setActive(false);
        return;
    }
    if (wait) wait->text = "Reward earned";
    rewardEarned_ = true;
}

void FullScreenAdView::showClose() {
    closable_ = true;
    // The button may be gone if the scene objects were destroyed; the view still counts as
    // closable.
    if (SceneObject* close = closeButton_.get()) close->setActive(true);
}

}  // namespace engine
