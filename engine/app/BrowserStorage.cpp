/*
 * Moves the game's files between the page's memory and the browser's database, with the work split
 * between page script and a C++ object. The constructor hands the script a raw pointer to the
 * object; the script returns it through exported C functions, which cast it back and call
 * loadEnded, copyEnded or writeThrough. A save goes from writeThrough to the queue, then
 * startCopy, and the end of the copy may start the next. The script's state sits in the single
 * Module.hrStorage, so a second object would replace the first one's.
 */
#include "engine/app/BrowserStorage.h"

#include <emscripten.h>

#include <string>
#include <utility>

// The script's side. Emscripten's IDBFS keeps each file of the folder as one entry of an
// IndexedDB database named after the folder, and copies in one IndexedDB transaction the files
// changed since the last copy: what it keeps is always one whole copy of the folder.

// clang-format off
EM_JS(void, hr_storage_load, (const char* folderName, void* owner), {
    var folder = UTF8ToString(folderName);
    var mark = "kept:" + folder;
    var state = Module.hrStorage = {owner: owner, mark: mark, problem: ""};
    function markSet() {
        try { return localStorage.getItem(mark) !== null; } catch (e) { return false; }
    }
    function fail(why) {
        state.problem = String(why);
        // The problem text is stored before this call, since loadEnded reads it back while the
        // call runs.
        _hr_storage_load_ended(owner, 0, 0);
    }
    FS.mkdirTree(folder);
    var db = typeof indexedDB !== "undefined" ? indexedDB : null;
    if (!db) return setTimeout(function() { fail("this browser gives the page no IndexedDB"); }, 0);
    try {
        FS.mount(IDBFS, {}, folder);
    } catch (e) {
        // The timer puts the report off until the constructor has returned, so the owner is fully
        // built when it is called.
        return setTimeout(function() { fail(e); }, 0);
    }
    state.folder = folder;
    FS.syncfs(true, function(error) {
        if (error) return fail(error.message || error);
        // A listing holds "." and ".." even in an empty folder, so two entries or fewer mean no
        // files.
        var empty = FS.readdir(folder).length <= 2;  // "." and ".."
        _hr_storage_load_ended(owner, 1, empty && markSet() ? 1 : 0);
    });
    // A hidden page may be ended without another word; pagehide also covers leaving it.
    state.onHidden = function() {
        // The event also fires when the page is shown again, and that needs no copy.
        if (document.visibilityState === "hidden") _hr_storage_write(owner);
    };
    state.onPageHide = function() { _hr_storage_write(owner); };
    if (typeof document !== "undefined") {
        document.addEventListener("visibilitychange", state.onHidden);
        window.addEventListener("pagehide", state.onPageHide);
    }
});

EM_JS(void, hr_storage_copy, (void* owner), {
    var state = Module.hrStorage;
    FS.syncfs(false, function(error) {
        if (error) {
            state.problem = String(error.message || error);
            return _hr_storage_copy_ended(owner, 0);
        }
        try {
            // Only a folder with something in it sets the mark, or a copy of an empty folder would
            // make the next visit report cleared progress.
            if (FS.readdir(state.folder).length > 2) localStorage.setItem(state.mark, "1");
        } catch (e) {
            // No localStorage: a cleared storage is not told from a first visit.
        }
        _hr_storage_copy_ended(owner, 1);
    });
});

EM_JS(void, hr_storage_ask_to_persist, (), {
    if (!navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persist().then(function(granted) {
        console.info("the browser " + (granted ? "keeps" : "may evict") + " the saved progress");
    });
});

EM_JS(int, hr_storage_problem, (char* buffer, int size), {
    return stringToUTF8(Module.hrStorage ? Module.hrStorage.problem : "", buffer, size);
});

// Takes the listeners off the page so that later page events do not call writeThrough on a
// destroyed owner. The handlers are missing when the load gave up early, hence the check.
EM_JS(void, hr_storage_end, (), {
    var state = Module.hrStorage;
    if (!state) return;
    if (state.onHidden && typeof document !== "undefined") {
        document.removeEventListener("visibilitychange", state.onHidden);
        window.removeEventListener("pagehide", state.onPageHide);
    }
    Module.hrStorage = null;
});
// clang-format on

extern "C" {

EMSCRIPTEN_KEEPALIVE void hr_storage_load_ended(void* owner, int kept, int cleared) {
    static_cast<engine::BrowserStorage*>(owner)->loadEnded(kept != 0, cleared != 0);
}

EMSCRIPTEN_KEEPALIVE void hr_storage_copy_ended(void* owner, int done) {
    static_cast<engine::BrowserStorage*>(owner)->copyEnded(done != 0);
}

EMSCRIPTEN_KEEPALIVE void hr_storage_write(void* owner) {
    static_cast<engine::BrowserStorage*>(owner)->writeThrough();
}
}

namespace engine {

namespace {

std::string problemLeftWithTheScript() {
    char text[512];
    hr_storage_problem(text, sizeof text);
    return text;
}

}  // namespace

std::string BrowserStorage::noticeFor(const Loaded& loaded) {
    if (!loaded.kept) return "Progress is not kept: this browser gives the game no storage";
    if (loaded.cleared) {
        return "No saved progress was found: this browser's storage for the game was cleared";
    }
    return {};
}

BrowserStorage::BrowserStorage(std::filesystem::path folder,
                               std::function<void(const Loaded&)> ready)
    : folder_(std::move(folder)), ready_(std::move(ready)) {
    hr_storage_load(folder_.c_str(), this);
}

BrowserStorage::~BrowserStorage() {
    hr_storage_end();
}

void BrowserStorage::loadEnded(bool kept, bool cleared) {
    // Set before ready runs, so that a save made from inside ready is already copied.
    kept_ = kept;
    Loaded loaded{kept, cleared, kept ? std::string() : problemLeftWithTheScript()};
    if (!kept) {
        emscripten_log(EM_LOG_WARN, "the progress in %s is not kept: %s", folder_.c_str(),
                       loaded.problem.c_str());
    }
    // The member is emptied before the call, so ready runs at most once and what it captured is
    // released afterwards.
    if (ready_) std::exchange(ready_, nullptr)(loaded);
}

void BrowserStorage::writeThrough() {
    // With kept_ false the queue is not touched, so writing() does not report a copy that would
    // never end.
    if (kept_ && queue_.request()) startCopy();
}

void BrowserStorage::startCopy() {
    hr_storage_copy(this);
}

void BrowserStorage::copyEnded(bool done) {
    if (!done) {
        emscripten_log(EM_LOG_WARN, "the progress could not be copied to the browser's storage: %s",
                       problemLeftWithTheScript().c_str());
    } else if (!askedToPersist_) {
        // Asked once there is progress to lose; a browser may ask the player.
        askedToPersist_ = true;
        hr_storage_ask_to_persist();
    }
    // Reached after a failed copy too, so that a save waiting behind it still gets its turn.
    if (queue_.finished()) startCopy();
}

}  // namespace engine
