/*
 * Waits for the first frame in which checkpointsController is set, then does its work once.
 * Starters and progress bars are matched by index to colour the fills, and the panel loses the
 * height between the lowest bar of all and the lowest active one.
 */
#include "game/race/ProgressPanelLooks.h"

#include <algorithm>
#include <optional>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Slider.h"
#include "game/looks/SilkColors.h"
#include "game/race/CheckpointsController.h"
#include "game/race/RaceController.h"
#include "game/race/RaceStarters.h"

namespace game {

void ProgressPanelLooks::describe(engine::Fields<ProgressPanelLooks>& f) {
    f.field("checkpointsController", &ProgressPanelLooks::checkpointsController)
        .field("silkColors", &ProgressPanelLooks::silkColors)
        .field("panel", &ProgressPanelLooks::panel);
}

void ProgressPanelLooks::onFrame() {
    if (done_ || !checkpointsController) return;
    // fitPanel changes the panel relative to its current size, so a second run would shrink it
    // again.
    done_ = true;
    colourBars();
    fitPanel();
}

void ProgressPanelLooks::colourBars() {
    const RaceController* race = checkpointsController->raceController;
    if (!race) return;
    const std::vector<Starter> starters = raceStarters(*race, silkColors);
    const auto& bars = checkpointsController->progressSliders;
    // Stops at the shorter of the two lists, so spare bars keep their colour.
    for (size_t id = 0; id < starters.size() && id < bars.size(); ++id) {
        if (!bars[id] || !bars[id]->fill || !starters[id].horse) continue;
        if (auto* fill = bars[id]->fill->object().find<engine::Picture>()) {
            fill->color = starters[id].silk;
        }
    }
}

namespace {
float bottomOf(const engine::ScreenRect& r) {
    // The position marks the pivot: at y 100, with pivot 0.5 and height 40, the bottom is at 80.
    return r.position.y - r.pivot.y * r.size.y;
}
}  // namespace

void ProgressPanelLooks::fitPanel() {
    if (!panel) return;
    std::optional<float> lowestShown;
    std::optional<float> lowest;
    for (const engine::Slider* bar : checkpointsController->progressSliders) {
        const auto* rect = bar ? bar->object().find<engine::ScreenRect>() : nullptr;
        if (!rect) continue;
        const float bottom = bottomOf(*rect);
        // Inactive bars count here but not in lowestShown; the difference is the height they leave
        // empty.
        lowest = std::min(lowest.value_or(bottom), bottom);
        if (bar->object().activeSelf())
            lowestShown = std::min(lowestShown.value_or(bottom), bottom);
    }
    // With no bars, or none active, the panel keeps its size.
    if (!lowest || !lowestShown) return;
    // The panel keeps its top edge and its margin below the last bar that shows.
    const float hidden = *lowestShown - *lowest;
    // For a panel at y 0 with pivot 0.5 and height 200, hiding 60 gives y 30 and height 140: the
    // top stays at 100 and the bottom rises from -100 to -40.
    panel->position.y += (1.0f - panel->pivot.y) * hidden;
    panel->size.y -= hidden;
}

}  // namespace game
