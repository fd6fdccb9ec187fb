/*
 * Gives each request an id, keeps its Download in a pending table under that id and hands the work
 * to a worker thread made on first need. beginFrame collects the finished results, and deliver
 * uses the id to find the Download to fill in. A refused request takes the same way back as a
 * finished transfer, so a caller has one kind of outcome to wait for.
 */
#include "engine/net/Downloads.h"

#include <system_error>

#include "engine/core/AssetPath.h"
#include "engine/net/AddressCheck.h"
#include "engine/net/TransferThread.h"

namespace engine {

Downloads::Downloads(DownloadSettings settings) : settings_(std::move(settings)) {}

// The thread goes first, so that nothing it still holds outlives what it points to.
Downloads::~Downloads() {
    thread_.reset();
}

std::shared_ptr<const Download> Downloads::text(DownloadRequest request) {
    return start(std::move(request), false);
}

std::shared_ptr<const Download> Downloads::picture(DownloadRequest request) {
    return start(std::move(request), true);
}

std::shared_ptr<const Download> Downloads::start(DownloadRequest request, bool picture) {
    auto download = std::make_shared<Download>(request.address);
    const uint64_t id = nextId_++;
    pending_.emplace(id, download);
    TransferJob job{id, request.address, picture, {}};
    std::string problem;
    // Each refusal leaves its reason in `problem`, which alone decides below whether a job is
    // queued.
    if (isFileAddress(request.address)) {
        job.file = permittedFile(request.address, shippedFileAddress(request.shippedFile), problem);
    } else if (!isWebAddress(request.address)) {
        problem = "only http and https addresses can be downloaded";
    }
    if (!problem.empty()) {
        // The error joins the finished results directly, so it is handed over by a later
        // beginFrame, after the caller has its Download.
        worker().post({id, {}, {}, problem});
    } else {
        worker().add(std::move(job));
    }
    return download;
}

std::string Downloads::shippedFileAddress(const std::string& assetPath) const {
    if (assetPath.empty() || settings_.assetsFolder.empty()) return {};
    std::string problem;
    const auto asset = resolveAssetPath(settings_.assetsFolder, assetPath, problem);
    if (!asset) return {};
    std::error_code error;
    // weakly_canonical also accepts a path whose last parts do not exist, so a missing file still
    // gets an address and fails only when read.
    const auto file =
        std::filesystem::weakly_canonical(std::filesystem::absolute(asset->file), error);
    if (error) return {};
    return "file://" + file.string();
}

TransferThread& Downloads::worker() {
    if (!thread_) thread_ = std::make_unique<TransferThread>(settings_);
    return *thread_;
}

void Downloads::beginFrame() {
    if (!thread_) return;
    for (TransferResult& result : thread_->takeFinished()) deliver(std::move(result));
}

void Downloads::deliver(TransferResult result) {
    auto it = pending_.find(result.id);
    // A result whose id is no longer pending is dropped.
    if (it == pending_.end()) return;
    Download& download = *it->second;
    download.text_ = std::move(result.text);
    download.picture_ = std::move(result.picture);
    download.error_ = std::move(result.error);
    download.done_ = true;
    // This gives up only the service's share; the caller's pointer keeps the Download alive.
    pending_.erase(it);
}

}  // namespace engine
