/*
 * Fills a mutable cache of component pointers by walking the world's roots, keyed on the hierarchy
 * version seen at the last walk.
 */
#include "engine/ui/UiComponentIndex.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Slider.h"

namespace engine {

const UiComponentIndex::Found& UiComponentIndex::found() const {
    // The version alone is not enough: it starts at 0, which could match the world's before any
    // walk.
    if (walked_ && version_ == world_.hierarchyVersion()) return found_;
    // Emptied first, because the walk appends root by root.
    found_ = {};
    world_.forEachRoot([this](SceneObject& root) {
        auto add = [](auto& into, auto found) {
            into.insert(into.end(), found.begin(), found.end());
        };
        add(found_.canvases, root.findInDescendants<Canvas>(true));
        add(found_.buttons, root.findInDescendants<Button>(true));
        add(found_.sliders, root.findInDescendants<Slider>(true));
        add(found_.shortcuts, root.findInDescendants<KeyShortcut>(true));
        add(found_.eventSystems, root.findInDescendants<EventSystem>(true));
    });
    version_ = world_.hierarchyVersion();
    walked_ = true;
    return found_;
}

// Leaves out the component's own enabled flag; UiDrawing checks that separately for canvases.
bool UiComponentIndex::showing(const Component& component) {
    return !component.destroying() && component.object().activeInHierarchy();
}

}  // namespace engine
