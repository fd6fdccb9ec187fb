// Copies to the browser's storage: at most one runs, saves during it fold into one that follows,
// and none is started twice or lost.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/SyncQueue.h"

namespace {

enum class Event { Save, Ended };

struct Case {
    const char* name;
    std::vector<Event> events;
    int started;        // copies started over the whole run
    bool runningAfter;  // a copy still runs at the end
};

TEST(SyncQueue, StartsOneCopyAtATimeAndFoldsSavesMeanwhileIntoOneNext) {
    using enum Event;
    const std::vector<Case> cases = {
        {"one save", {Save, Ended}, 1, false},
        {"saves one after another", {Save, Ended, Save, Ended}, 2, false},
        {"a save while one runs waits for it", {Save, Save}, 1, true},
        {"then starts when it ends", {Save, Save, Ended}, 2, true},
        {"many saves meanwhile make one copy", {Save, Save, Save, Save, Ended, Ended}, 2, false},
        {"a save during the follow-up waits again",
         {Save, Save, Ended, Save, Ended, Ended},
         3,
         false},
        {"an end with nothing running starts nothing", {Ended, Save, Ended, Ended}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SyncQueue queue;
        int started = 0;
        int running = 0;
        for (Event event : c.events) {
            const bool start = event == Save ? queue.request() : queue.finished();
            if (event == Ended && running > 0) --running;
            if (start) {
                ++started;
                ++running;
            }
            ASSERT_LE(running, 1) << "two copies at once";
            EXPECT_EQ(queue.running(), running == 1);
        }
        EXPECT_EQ(started, c.started);
        EXPECT_EQ(queue.running(), c.runningAfter);
        EXPECT_FALSE(queue.waiting() && !queue.running());
    }
}

}  // namespace
