#pragma once
// The progress folder in a browser's page. The page's files live in its memory and are gone with
// it, so the folder is laid over the browser's own storage for the site (IndexedDB): read from it
// before the settings store opens, and copied back to it after each write of the store and when
// the page is hidden or left (a phone's browser may end a hidden page without another word).
// Copies run one at a time; saves during one fold into a single next one (SyncQueue).
//
// The browser may lose what a desktop keeps: the player can clear the site's data, and the
// browser may evict it when the device runs short of room, unless the site's storage is made
// persistent (asked for after the first copy; the browser decides). A mark kept apart from the
// folder (in the site's localStorage) tells a first visit from a folder found empty after the
// progress was kept, so that the player can be told.
//
// One per page, living as long as the page. In a browser's page only.

#include <filesystem>
#include <functional>
#include <string>

#include "engine/app/SyncQueue.h"

namespace engine {

class BrowserStorage {
public:
    struct Loaded {
        // The folder is in the browser's storage; else it lasts only as long as the page.
        bool kept = false;
        // Progress was kept here on an earlier visit, and the folder is empty now: the site's
        // storage was cleared or evicted.
        bool cleared = false;
        std::string problem;  // why the folder is not kept
    };

    // What to tell the player about how the folder was found; empty when all is well.
    static std::string noticeFor(const Loaded& loaded);

    // Makes `folder`, lays it over the browser's storage and reads what is kept there. `ready`
    // runs once the folder's files are in place (or could not be read), on a later turn of the
    // page: nothing may open them before.
    BrowserStorage(std::filesystem::path folder, std::function<void(const Loaded&)> ready);
    ~BrowserStorage();
    BrowserStorage(const BrowserStorage&) = delete;
    BrowserStorage& operator=(const BrowserStorage&) = delete;

    // Copies the folder, as it is when the copy starts, to the browser's storage.
    void writeThrough();
    // A copy runs or waits to run.
    bool writing() const { return queue_.running(); }

    // For the page's script only: the read at start ended, and a copy ended; why it failed is
    // left with the script.
    void loadEnded(bool kept, bool cleared);
    void copyEnded(bool done);

private:
    void startCopy();

    const std::filesystem::path folder_;
    std::function<void(const Loaded&)> ready_;
    SyncQueue queue_;
    bool kept_ = false;
    bool askedToPersist_ = false;
};

}  // namespace engine
