// A page that keeps progress in the browser's storage across reloads and a restart of the
// browser, one step per visit: each visit opens the store as the game does, checks what the last
// one left, changes it, waits for the copy to the browser's storage and reports to the server it
// was served from (tests/web/store_reload_test.py), which also closes and starts the browser
// again between two of them.

#include <emscripten.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/BrowserStorage.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace {

namespace fs = std::filesystem;
using engine::BrowserStorage;
using engine::SettingsStore;

// clang-format off
EM_JS(int, hr_page_step, (), {
    return Number(new URLSearchParams(location.search).get("step") || "1");
});

EM_JS(void, hr_page_report, (int step, const char* failures, const char* next), {
    var then = UTF8ToString(next);
    fetch("/report", {method: "POST", body: JSON.stringify({step: step, failures: UTF8ToString(failures)})})
        .then(function() { if (then) location.replace("?" + then); });
});
// clang-format on

// What the game keeps: gold, tokens, a horse bought and upgraded, wins, settings.
using Progress = std::vector<std::pair<const char*, int32_t>>;
const Progress kFirstSave = {{"GoldCurrent", 70}, {"UpperTokenCount", 1}, {"horse2bought", 1},
                             {"horse2speed", 2},  {"countWins", 3},       {"soundVolume", 4},
                             {"raceType", 1},     {"tutorialShow", 1}};

class StorePage {
public:
    explicit StorePage(int step) : step_(step) {}

    // The folder is in place: the store may open.
    void opened(const BrowserStorage::Loaded& loaded) {
        loaded_ = loaded;
        store_ = SettingsStore::open(folder() / engine::kSettingsFileName, log_);
        store_->whenWritten([this] { storage_->writeThrough(); });
        storage_->writeThrough();
        run();
        // The step's last copy is in the browser's storage before the next visit.
        emscripten_async_call(&StorePage::reportWhenCopied, this, 20);
    }

    void start() {
        storage_ = std::make_unique<BrowserStorage>(
            folder(), [this](const BrowserStorage::Loaded& loaded) { opened(loaded); });
    }

    static fs::path folder() { return "/home/web_user/.local/share/store-page"; }

private:
    void run() {
        expect(loaded_.kept, "the folder is not kept: " + loaded_.problem);
        switch (step_) {
            case 1:  // a first visit
                expect(!loaded_.cleared, "a first visit counts as cleared storage");
                expect(store_->entries().empty(), "a first visit finds progress");
                save(kFirstSave);
                break;
            case 2:  // reloaded: two saves at once, the second waits for the first copy
                expectProgress(kFirstSave);
                store_->set("GoldCurrent", 140);
                store_->flush();
                store_->set("countWins", 4);
                store_->flush();
                expect(storage_->writing(), "no copy runs after a save");
                break;
            case 3:  // the browser was closed and opened again
                expect(store_->get("GoldCurrent") == 140 && store_->get("countWins") == 4,
                       "the second of two quick saves was lost");
                damageTheFile();
                break;
            case 4:  // the damaged file is found at open
                expect(store_->setAside().has_value(), "the damaged file was not set aside");
                expect(store_->canSave(), "the fresh store cannot save");
                save({{"GoldCurrent", 5}});
                break;
            case 5:  // the set-aside file and the fresh store stay
                expect(setAsideFiles() == 1, "the set-aside file was not kept");
                expect(store_->get("GoldCurrent") == 5, "the fresh store lost its save");
                break;
            case 6:  // the site's IndexedDB was deleted before this visit
                expect(loaded_.cleared, "cleared storage is not told from a first visit");
                expect(!BrowserStorage::noticeFor(loaded_).empty(), "the player is not told");
                expect(store_->entries().empty(), "cleared storage still holds progress");
                break;
            default:
                expect(false, "no such step");
        }
    }

    void save(const Progress& progress) {
        for (const auto& [key, value] : progress) store_->set(key, value);
        expect(store_->flush(), "a flush failed");
    }

    void expectProgress(const Progress& progress) {
        for (const auto& [key, value] : progress) {
            expect(store_->has(key) && store_->get(key) == value,
                   std::string(key) + " is not as saved");
        }
    }

    // Not a database any more, as a torn or foreign write leaves it; copied as it is.
    void damageTheFile() {
        store_.reset();
        std::ofstream(folder() / engine::kSettingsFileName, std::ios::binary | std::ios::trunc)
            << "not a settings store, but enough bytes to be read as one: "
            << std::string(4096, 'x');
        storage_->writeThrough();
    }

    static int setAsideFiles() {
        int count = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder())) {
            count += entry.path().filename().string().find(".damaged-") != std::string::npos;
        }
        return count;
    }

    void expect(bool holds, const std::string& otherwise) {
        if (!holds) failures_ += (failures_.empty() ? "" : "; ") + otherwise;
    }

    static void reportWhenCopied(void* self) {
        auto& page = *static_cast<StorePage*>(self);
        if (page.storage_->writing()) {
            emscripten_async_call(&StorePage::reportWhenCopied, self, 20);
            return;
        }
        hr_page_report(page.step_, page.failures_.c_str(), nextVisit(page.step_).c_str());
    }

    // Step 2 ends the first run of the browser, step 6 the test; step 6 comes with the site's
    // storage of the folder deleted, as clearing the site's data or an eviction leaves it.
    static std::string nextVisit(int step) {
        if (step == 2 || step == 6) return {};
        if (step == 5) return "step=6&clear=" + folder().string();
        return "step=" + std::to_string(step + 1);
    }

    const int step_;
    engine::Log log_;
    std::unique_ptr<BrowserStorage> storage_;
    std::unique_ptr<SettingsStore> store_;
    BrowserStorage::Loaded loaded_;
    std::string failures_;
};

}  // namespace

int main() {
    // Lives as long as the page: main() returns while the browser goes on.
    auto* page = new StorePage(hr_page_step());
    page->start();
    return 0;
}
