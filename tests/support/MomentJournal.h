#pragma once
// Records which component went through which moment, in order, for lifecycle tests.
// Components find the journal as a world service, so scene-loaded ones can write to it too.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "engine/core/World.h"

namespace testing_support {

struct MomentJournal {
    std::vector<std::string> lines;
    std::vector<std::string> take() { return std::exchange(lines, {}); }
};

// Writes "<label>:<moment>" for every moment; the label is a designer field.
class Recorder : public engine::Component {
public:
    std::string label = "?";
    bool physics = false;  // physics steps are frequent; record them only when asked
    static void describe(engine::Fields<Recorder>& f) {
        f.field("label", &Recorder::label).field("physics", &Recorder::physics);
    }

    Recorder() = default;
    explicit Recorder(std::string name) : label(std::move(name)) {}

protected:
    void onCreated() override { note("created"); }
    void onEnabled() override { note("enabled"); }
    void onBeforeFirstFrame() override { note("first"); }
    void onFrame() override { note("frame"); }
    void onPhysicsStep() override {
        if (physics) note("physics");
    }
    void onDisabled() override { note("disabled"); }
    void onDestroyed() override { note("destroyed"); }
    void onQuit() override { note("quit"); }

private:
    void note(const char* moment) {
        if (auto* journal = world().service<MomentJournal>()) {
            journal->lines.push_back(label + ":" + moment);
        }
    }
};

}  // namespace testing_support
