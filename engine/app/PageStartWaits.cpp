#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/app/BrowserStorage.h"
#include "engine/app/GameRun.h"
#include "engine/app/StartWaits.h"
#include "engine/core/World.h"
#include "engine/ui/ScreenNotice.h"

namespace engine {

namespace {

// Long enough to be read over the first screen.
constexpr float kStorageNoticeSeconds = 10.0f;

// The progress folder in the browser's storage, and how it was found. Lives as long as the page:
// a copy may still be running when the game ends.
struct PageStorage {
    std::unique_ptr<BrowserStorage> storage;
    std::optional<BrowserStorage::Loaded> loaded;
};

// The player hears of progress that is not kept, or that was lost, on the first screen.
void tellOfTheStorage(World& world, const BrowserStorage::Loaded& loaded) {
    const std::string notice = BrowserStorage::noticeFor(loaded);
    if (notice.empty()) return;
    world.log().warning(notice + (loaded.problem.empty() ? "" : " (" + loaded.problem + ")"));
    ScreenNotice::show(world, notice, kStorageNoticeSeconds);
}

}  // namespace

std::vector<StartWait> pageStartWaits(GameStart& start) {
    if (!start.session.build) return {};
    std::filesystem::path folder = progressFolder(start.session, *start.session.build);
    if (folder.empty()) return {};
    auto* page = new PageStorage;
    start.session.storeWritten = [page] { page->storage->writeThrough(); };
    start.info.atStart = [page, atStart = std::move(start.info.atStart)](World& world) {
        if (atStart) atStart(world);
        tellOfTheStorage(world, *page->loaded);
    };
    auto begin = [page, folder = std::move(folder)] {
        page->storage = std::make_unique<BrowserStorage>(
            folder, [page](const BrowserStorage::Loaded& loaded) { page->loaded = loaded; });
    };
    return {{"Reading the saved progress", std::move(begin),
             [page] { return page->loaded.has_value(); }}};
}

}  // namespace engine
