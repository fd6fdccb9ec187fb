#include "engine/ads/BannerView.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiElements.h"

namespace engine {

namespace {
// A phone banner's 320 x 50 points, in reference pixels of a 1080-pixel-high screen.
const Vec2 kStripSize{640.0f, 100.0f};
}  // namespace

// x runs from 0 at the left to 1 at the right, y from 0 at the bottom to 1 at the top, so
// BottomCenter is {0.5, 0}.
Vec2 bannerAnchor(BannerPosition position) {
    switch (position) {
        case BannerPosition::TopLeft:
            return {0.0f, 1.0f};
        case BannerPosition::TopCenter:
            return {0.5f, 1.0f};
        case BannerPosition::TopRight:
            return {1.0f, 1.0f};
        case BannerPosition::Centered:
            return {0.5f, 0.5f};
        case BannerPosition::BottomLeft:
            return {0.0f, 0.0f};
        case BannerPosition::BottomCenter:
            return {0.5f, 0.0f};
        case BannerPosition::BottomRight:
            return {1.0f, 0.0f};
    }
    return {0.5f, 0.0f};
}

BannerView::BannerView(World& world, const std::string& picture, const std::string& text,
                       BannerPosition position) {
    SceneObject& root = world.createObject("HouseBanner");
    root.setActive(false);
    auto& canvas = root.add<Canvas>();
    canvas.match = 1.0f;
    canvas.followShorterSide = true;  // a portrait screen is narrower than a landscape strip
    canvas.order = kOrder;
    SceneObject& strip =
        placedElement(world, root, "Strip", Vec2(0.0f), kStripSize, bannerAnchor(position));
    addPicture(strip, Color{1.0f, 1.0f, 1.0f, 1.0f}, picture);
    // On the right part of the strip, which the banner's picture keeps plain for it.
    addLabel(placedElement(world, strip, "Text", {-20.0f, 0.0f}, {360.0f, 80.0f}, {1.0f, 0.5f}),
             text, 30.0f, Color{0.16f, 0.09f, 0.02f, 1.0f});
    world.keep(root);
    root_ = Weak<SceneObject>(&root);
}

BannerView::~BannerView() {
    // The root may have been destroyed before the view.
    if (SceneObject* root = this->root()) root->destroy();
}

void BannerView::setShown(bool shown) {
    if (SceneObject* root = this->root()) root->setActive(shown);
}

SceneObject* BannerView::root() const {
    return root_.live();
}

}  // namespace engine
