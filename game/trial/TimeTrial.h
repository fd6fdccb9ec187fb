#pragma once
// The time trial of Train races: it records the player's ride as a ghost run (GhostRun.h), and
// when the race ends keeps its time as the horse's best if it beats it, with the run as the
// horse's ghost file in the progress folder (ghosts/horse<i>.ghost); the end-of-race panel's
// `bestLine` says how the time compares ("NEW BEST 2:41.20", "BEST 2:38.02, +3.18"). When the
// settings allow it, a Train race shows the best run as a see-through copy of the horse that
// touches nothing. A ghost file that is missing, of another format, damaged, or of another run
// than the best time gives no ghost and one warning; the best time comes from the progress
// alone, never from the file, and only a race ridden over every lap has a time. Sits on the race
// controller's object; does nothing in a Race.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "game/trial/GhostRun.h"

namespace engine {
class Label;
}

namespace game {

class RaceController;

class TimeTrial : public engine::Component {
public:
    RaceController* race = nullptr;
    engine::Label* bestLine = nullptr;  // on the end-of-race panel; hidden in a Race
    float ghostOpacity = 0.35f;

    static void describe(engine::Fields<TimeTrial>& f);

    // The ghost riding in this race; null when there is none.
    engine::SceneObject* ghost() const { return ghost_; }
    // Where the ghost file of `horse` is kept in `folder`.
    static std::filesystem::path ghostFile(const std::filesystem::path& folder, int32_t horse);
    // The end panel's line for a time against the best before it (0 for none).
    static std::string bestText(int32_t centiseconds, int32_t bestBefore);

protected:
    void onCreated() override;
    void onBeforeFirstFrame() override;
    void onFrame() override;

private:
    bool training() const;
    bool rodeEveryLap() const;
    std::filesystem::path folder() const;
    // The ghost of the horse's best, when there is a sound one; else empty, after a warning.
    std::optional<GhostRun> loadGhost(int32_t horse, int32_t best) const;
    void showGhost();
    void record(bool finish);
    void finish();

    int32_t horse_ = 0;
    bool recording_ = false;
    bool ghostTried_ = false;
    engine::SceneObject* ghost_ = nullptr;
    GhostRun run_;
    // The pose of the previous frame, between which and this frame's the samples fall.
    float lastSeconds_ = 0.0f;
    GhostSample last_;
    bool jumping_ = false;
    bool jumpSinceSample_ = false;
};

}  // namespace game
