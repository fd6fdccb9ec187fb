#pragma once
// Says who is who on the progress panel: each bar's fill takes the colour of its jockey's silk
// (the player's bar, the first, carries its own marker in the scene), and the panel's
// background shrinks to the bars that show, so a training ride has one bar in a small box.
// Done once, in the first frame, after the jockeys have been dressed.

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"

namespace engine {
class ScreenRect;
}  // namespace engine

namespace game {

class CheckpointsController;
class SilkColors;

class ProgressPanelLooks : public engine::Component {
public:
    CheckpointsController* checkpointsController = nullptr;
    SilkColors* silkColors = nullptr;
    // The background behind the bars; the bars stand in its frame (same parent, same anchors).
    engine::ScreenRect* panel = nullptr;

    static void describe(engine::Fields<ProgressPanelLooks>& f);

protected:
    void onFrame() override;

private:
    void colourBars();
    void fitPanel();
    bool done_ = false;
};

}  // namespace game
