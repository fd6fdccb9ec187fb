/*
 * Ties the interface's component types to names in a registry, in one chained call. It includes
 * the full header of each type because add is a template instantiated with it.
 */
#include "engine/ui/UiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/ActiveSwitch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HeldLook.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Label.h"
#include "engine/ui/NarrowLayout.h"
#include "engine/ui/Picture.h"
#include "engine/ui/SceneLoader.h"
#include "engine/ui/ScreenNotice.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Slider.h"

namespace engine {

void registerUiComponents(ComponentRegistry& registry) {
    // The name is passed apart from the type, so renaming a class leaves its registered name as it
    // was, and changing a string here changes the name without touching the class.
    registry.add<Canvas>("Canvas")
        .add<ScreenRect>("ScreenRect")
        .add<NarrowLayout>("NarrowLayout")
        .add<CanvasGroup>("CanvasGroup")
        .add<Button>("Button")
        .add<HeldLook>("HeldLook")
        .add<Label>("Label")
        .add<Picture>("Picture")
        .add<Slider>("Slider")
        .add<EventSystem>("EventSystem")
        .add<KeyShortcut>("KeyShortcut")
        .add<ActiveSwitch>("ActiveSwitch")
        .add<SceneLoader>("SceneLoader")
        .add<ScreenNotice>("ScreenNotice");
}

}  // namespace engine
