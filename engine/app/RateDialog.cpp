/*
 * Builds the rating question as a tree of interface objects under one modal root and keeps only a
 * weak handle to that root, so whether it shows is read from the root itself, not from a flag. A
 * live root or a stored answer stops showUnlessRated() from building another. Both buttons end in
 * close(); only the rating one writes to the settings store first.
 */
#include "engine/app/RateDialog.h"

#include <string>

#include "engine/app/LinkOpener.h"
#include "engine/app/StoreLinks.h"
#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiElements.h"

namespace engine {

namespace {

// Above every canvas of the game's scenes.
constexpr int32_t kDialogOrder = 1000;

const Color kShade{0.0f, 0.0f, 0.0f, 0.6f};
const Color kCard{0.09f, 0.11f, 0.17f, 1.0f};
const Color kGold{1.0f, 0.82f, 0.25f, 1.0f};
const Color kText{1.0f, 1.0f, 1.0f, 0.9f};
const Color kRateGreen{0.12f, 0.45f, 0.2f, 1.0f};
const Color kLaterGrey{0.3f, 0.33f, 0.4f, 1.0f};

Button& addButton(World& world, SceneObject& card, std::string name, std::string caption, float x,
                  Color color) {
    // Offsets count from the card's centre: 340 wide buttons at x -190 and 190 leave a 40 gap
    // between them.
    SceneObject& element =
        placedElement(world, card, std::move(name), {x, -120.0f}, {340.0f, 130.0f});
    return addCaptionedButton(world, element, std::move(caption), 50.0f, color, kText);
}

}  // namespace

bool RateDialog::showing() const {
    return dialog() != nullptr;
}

SceneObject* RateDialog::dialog() const {
    return dialog_.live();
}

bool RateDialog::rated() const {
    // Without a settings store nobody counts as rated, so the prompt can show; with one, any value
    // but 0 counts.
    const SettingsStore* store = world_.service<SettingsStore>();
    return store && store->get(kRatedKey) != 0;
}

void RateDialog::showUnlessRated() {
    if (showing() || rated()) return;
    SceneObject& root = modalCanvasRoot(world_, "RateDialog", kDialogOrder);
    addPicture(coveringElement(world_, root, "Shade"), kShade);
    // A little below the middle: a panel under it (the end of a race) keeps its heading in
    // view, and nothing of it sticks out below.
    fillCard(placedElement(world_, root, "Card", {0.0f, -40.0f}, {900.0f, 540.0f}));
    root.setActive(true);
    dialog_ = Weak<SceneObject>(&root);
}

void RateDialog::fillCard(SceneObject& card) {
    addPicture(card, kCard);
    // Half the card's height is 270, so a 12 high strip centred at 264 ends flush with the top.
    addPicture(placedElement(world_, card, "Edge", {0.0f, 264.0f}, {900.0f, 12.0f}), kGold);
    addLabel(placedElement(world_, card, "Title", {0.0f, 140.0f}, {840.0f, 90.0f}),
             "Enjoying the race?", 66.0f, kGold);
    addLabel(placedElement(world_, card, "Text", {0.0f, 45.0f}, {840.0f, 60.0f}),
             "A rating in the store helps the game a lot.", 36.0f, kText);
    // The click handlers hold a plain `this`, so the RateDialog must outlive the buttons.
    addButton(world_, card, "RateNow", "RATE NOW", -190.0f, kRateGreen).addClickHandler([this] {
        rateNow();
    });
    Button& later = addButton(world_, card, "Later", "LATER", 190.0f, kLaterGrey);
    later.addClickHandler([this] { close(); });
    later.object().add<KeyShortcut>().keys = {"Escape"};
}

void RateDialog::rateNow() {
    if (auto* links = world_.service<LinkOpener>()) {
        links->open(storePageLink(world_.build().packageId));
    } else {
        world_.log().warning("no link opener: the store page stays closed");
    }
    // The answer counts even when no page opened: the player was asked and said yes.
    if (auto* store = world_.service<SettingsStore>()) {
        store->set(kRatedKey, 1);
        store->flush();
    }
    close();
}

void RateDialog::close() {
    // Nothing is stored here, so after LATER the next showUnlessRated() builds a new dialog.
    if (SceneObject* root = dialog()) root->destroy();
}

}  // namespace engine
