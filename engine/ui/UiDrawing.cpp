#include "engine/ui/UiDrawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HeldLook.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/UiFont.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// A held button stands out from its colour: a light one darkens, a dark one lightens (and grows
// more opaque, the usual dark translucent buttons over the track). One that takes no pointers
// turns a dim, half-transparent grey, so that what looks pressable is exactly what UiSystem lets
// a pointer press.
Color tintFor(const Button& button, Color color) {
    const float grey = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
    if (!button.takesPointers()) return {grey * 0.6f, grey * 0.6f, grey * 0.6f, color.a * 0.5f};
    if (!button.looksPressed()) return color;
    if (grey > 0.5f) return {color.r * 0.7f, color.g * 0.7f, color.b * 0.7f, color.a};
    const auto lighter = [](float channel) { return channel + (1.0f - channel) * 0.35f; };
    return {lighter(color.r), lighter(color.g), lighter(color.b), std::min(1.0f, color.a + 0.25f)};
}

// The keyboard's and a pad's focus, in reference pixels: its white band, the dark edge around
// that, and the gap between the button and the band.
constexpr float kFocusWidth = 8.0f;
constexpr float kFocusEdge = 4.0f;
constexpr float kFocusGap = 6.0f;

bool hasArea(const ScreenBox& box) {
    return box.max.x > box.min.x && box.max.y > box.min.y;
}

ScreenBox grownAboutCentre(const ScreenBox& box, float factor) {
    const Vec2 half = box.size() * (0.5f * factor);
    return {box.center() - half, box.center() + half};
}

}  // namespace

UiDrawing::UiDrawing(World& world, PictureLookup pictures, const std::filesystem::path& fontFile)
    : world_(world), pictures_(std::move(pictures)) {
    std::string error;
    font_ = UiFont::load(fontFile, error);
    if (!font_) world_.log().error("interface font: " + error + "; labels are not drawn");
}

UiDrawing::~UiDrawing() = default;

const UiDrawList& UiDrawing::build(Vec2 screenPixels) {
    list_.clear();
    screen_ = screenPixels;
    const UiSystem* ui = world_.service<UiSystem>();
    focused_ = ui ? ui->focusedButton() : nullptr;
    if (font_) {
        list_.plainPicture = font_->atlas();
        list_.plainSpot = font_->plainSpot();
    }
    if (!(screenPixels.x > 0.0f) || !(screenPixels.y > 0.0f)) return list_;
    for (const Canvas* canvas : canvasesInDrawingOrder()) {
        const Placement placement{canvas->scaleFor(screenPixels), {Vec2(0.0f), screenPixels}};
        // Groups on and above the canvas fade it as well.
        const float alpha = groupAlphaOf(canvas->object());
        if (!(alpha > 0.0f)) continue;
        drawElement(canvas->object(), placement, alpha);
        drawChildren(canvas->object(), placement, alpha);
    }
    return list_;
}

std::vector<const Canvas*> UiDrawing::canvasesInDrawingOrder() const {
    std::vector<const Canvas*> canvases;
    for (const Canvas* canvas : index_.found().canvases) {
        if (UiComponentIndex::showing(*canvas) && canvas->isActiveAndEnabled()) {
            canvases.push_back(canvas);
        }
    }
    // Stable: canvases of one order keep their hierarchy order, as UiSystem picks them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->order < b->order; });
    return canvases;
}

void UiDrawing::drawChildren(const SceneObject& object, const Placement& placement, float alpha) {
    for (const SceneObject* child : object.children()) {
        if (!child->activeSelf()) continue;
        // A canvas inside a canvas is drawn on its own, in its own order; a disabled one hides.
        if (child->find<Canvas>()) continue;
        Placement inner{placement.scale,
                        placeElement(*child, placement.box, placement.scale, screen_),
                        placement.held};
        if (const HeldLook* held = heldLookOf(*child)) {
            // The caption grows with its button.
            const float grow = held->scale > 0.0f ? held->scale : 1.0f;
            inner = {inner.scale * grow, grownAboutCentre(inner.box, grow), held};
        }
        float childAlpha = alpha;
        if (const auto* group = child->find<CanvasGroup>(); group && group->enabled()) {
            childAlpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        }
        if (!(childAlpha > 0.0f)) continue;  // nothing below a faded-out group shows
        drawElement(*child, inner, childAlpha);
        drawChildren(*child, inner, childAlpha);
    }
}

void UiDrawing::drawElement(const SceneObject& object, const Placement& placement, float alpha) {
    const Button* button = object.find<Button>();
    // A picture first, so that a label on the same element (a button's caption) sits on it.
    if (const Picture* picture = object.find<Picture>();
        picture && picture->isActiveAndEnabled() && hasArea(placement.box)) {
        Color color = picture->color;
        // The button's look is the picture on its element, tinted by the button's state.
        const HeldLook* held = heldLookOf(object);
        if (button && button->held()) button->notePressShown();
        if (held) {
            color = held->color;
        } else if (button) {
            color = tintFor(*button, color);
        }
        color.a *= alpha;
        if (color.a > 0.0f) {
            UiQuad quad;
            quad.min = placement.box.min;
            quad.max = placement.box.max;
            quad.color = color;
            quad.picture = picture->image ? picture->image : pictureAt(picture->picture);
            quad.turn = picture->turn;
            list_.quads.push_back(std::move(quad));
        }
        if (held) drawOutline(*held, placement, alpha);
    }
    if (focused_ && button == focused_ && hasArea(placement.box)) {
        drawFocusFrame(placement, alpha);
    }
    if (const Label* label = object.find<Label>();
        label && label->isActiveAndEnabled() && font_ && !label->text.empty()) {
        Color color = placement.held ? placement.held->textColor : label->color;
        color.a *= alpha;
        if (color.a > 0.0f) {
            font_->layOut(label->text, label->fontSize * placement.scale, placement.box,
                          label->alignment, color, list_.quads);
        }
    }
}

void UiDrawing::drawOutline(const HeldLook& held, const Placement& placement, float alpha) {
    Color color = held.outlineColor;
    color.a *= alpha;
    addFrame(placement.box, held.outline * placement.scale, color);
}

void UiDrawing::drawFocusFrame(const Placement& placement, float alpha) {
    // White on dark, a little way out: seen over a light panel and a dark one, and clear of a
    // held button's own frame.
    const float gap = kFocusGap * placement.scale;
    const ScreenBox around{placement.box.min - Vec2(gap), placement.box.max + Vec2(gap)};
    const float width = kFocusWidth * placement.scale;
    addFrame(around, width, {1.0f, 1.0f, 1.0f, alpha});
    const ScreenBox outside{around.min - Vec2(width), around.max + Vec2(width)};
    addFrame(outside, kFocusEdge * placement.scale, {0.05f, 0.05f, 0.1f, 0.8f * alpha});
}

void UiDrawing::addFrame(const ScreenBox& b, float width, Color color) {
    if (!(color.a > 0.0f) || !(width > 0.0f)) return;
    // Four bands just outside the box, so that the frame never hides the fill or the caption.
    const ScreenBox bands[] = {{{b.min.x - width, b.max.y}, {b.max.x + width, b.max.y + width}},
                               {{b.min.x - width, b.min.y - width}, {b.max.x + width, b.min.y}},
                               {{b.min.x - width, b.min.y}, {b.min.x, b.max.y}},
                               {{b.max.x, b.min.y}, {b.max.x + width, b.max.y}}};
    for (const ScreenBox& band : bands) {
        UiQuad quad;
        quad.min = band.min;
        quad.max = band.max;
        quad.color = color;
        list_.quads.push_back(std::move(quad));
    }
}

std::shared_ptr<const Image> UiDrawing::pictureAt(const std::string& path) {
    if (path.empty()) return nullptr;
    auto it = pictureCache_.find(path);
    if (it == pictureCache_.end()) {
        std::shared_ptr<const Image> found = pictures_ ? pictures_(path) : nullptr;
        // Said once: the element still shows, as a plain box in its colour.
        if (!found) world_.log().warning("interface picture not found: " + path);
        it = pictureCache_.emplace(path, std::move(found)).first;
    }
    return it->second;
}

}  // namespace engine
