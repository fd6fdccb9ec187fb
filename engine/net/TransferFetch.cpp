#include "engine/net/TransferThread.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "engine/net/TransferText.h"

// The browser build's transfers: the browser's fetch, its callbacks on the main thread between
// frames, so nothing here needs a lock or a thread. The browser follows redirects itself (http
// and https only, its own limit on how many) and checks certificates itself.

namespace engine {

struct ActiveTransfer {
    TransferThread* owner = nullptr;
    TransferJob job;
    size_t maxBytes = 0;
    emscripten_fetch_t* fetch = nullptr;
    bool tooLarge = false;
    bool closing = false;  // being closed by us: the error callback comes from inside the close
    bool dropped = false;  // the worker is going away: deliver nothing

    static void succeeded(emscripten_fetch_t* fetch) { ended(fetch); }
    static void failed(emscripten_fetch_t* fetch) { ended(fetch); }

    // Gives up on a body as soon as its announced size, or what has come of it, passes the cap.
    static void progressed(emscripten_fetch_t* fetch) {
        auto& transfer = *static_cast<ActiveTransfer*>(fetch->userData);
        if (transfer.closing) return;
        if (fetch->totalBytes <= transfer.maxBytes &&
            fetch->dataOffset + fetch->numBytes <= transfer.maxBytes) {
            return;
        }
        transfer.tooLarge = true;
        transfer.closing = true;
        emscripten_fetch_close(fetch);  // calls failed() before it returns; transfer is gone
    }

    static void ended(emscripten_fetch_t* fetch) {
        auto* transfer = static_cast<ActiveTransfer*>(fetch->userData);
        if (transfer->dropped) return;
        TransferResult result{transfer->job.id, {}, {}, describe(*transfer, *fetch)};
        const std::string body =
            result.error.empty() ? std::string(fetch->data, static_cast<size_t>(fetch->numBytes))
                                 : std::string();
        if (!transfer->closing) {
            transfer->closing = true;
            emscripten_fetch_close(fetch);
        }
        TransferThread& owner = *transfer->owner;
        const bool picture = transfer->job.picture;
        auto& running = owner.running_;
        running.erase(std::remove_if(running.begin(), running.end(),
                                     [transfer](const auto& r) { return r.get() == transfer; }),
                      running.end());
        owner.complete(std::move(result), picture, body);
    }

    static std::string describe(const ActiveTransfer& transfer, const emscripten_fetch_t& fetch) {
        if (transfer.tooLarge || fetch.numBytes > transfer.maxBytes) {
            return tooLargeText(transfer.maxBytes);
        }
        if (fetch.status >= 200 && fetch.status < 300) return {};
        if (fetch.status >= 400 && fetch.status != 0xffff) {
            return "the server answered HTTP " + std::to_string(fetch.status);
        }
        // A time-out, a refused connection, a failed certificate or a cross-origin refusal: the
        // browser tells the page no more than that it failed.
        const std::string reason(fetch.statusText,
                                 strnlen(fetch.statusText, sizeof fetch.statusText));
        return "the download failed" + (reason.empty() ? std::string() : ": " + reason);
    }
};

TransferThread::TransferThread(const DownloadSettings& settings) : settings_(settings) {}

TransferThread::~TransferThread() {
    std::vector<std::unique_ptr<ActiveTransfer>> running = std::move(running_);
    for (auto& transfer : running) {
        transfer->dropped = true;
        transfer->closing = true;
        emscripten_fetch_close(transfer->fetch);
    }
}

void TransferThread::add(TransferJob job) {
    if (!job.file.empty()) {
        readShippedFile(job);
    } else {
        startTransfer(std::move(job));
    }
}

void TransferThread::startTransfer(TransferJob job) {
    auto transfer = std::make_unique<ActiveTransfer>();
    transfer->owner = this;
    transfer->job = std::move(job);
    transfer->maxBytes = settings_.maxBytesFor(transfer->job.picture);
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // The browser has no separate connect time-out; the whole transfer has the total one.
    attributes.timeoutMSecs = static_cast<unsigned long>(settings_.totalTimeout.count());
    attributes.onsuccess = ActiveTransfer::succeeded;
    attributes.onerror = ActiveTransfer::failed;
    attributes.onprogress = ActiveTransfer::progressed;
    attributes.userData = transfer.get();
    ActiveTransfer& started = *transfer;
    running_.push_back(std::move(transfer));
    started.fetch = emscripten_fetch(&attributes, started.job.address.c_str());
    if (!started.fetch) {
        running_.pop_back();
        complete({started.job.id, {}, {}, "the download could not be started"}, false, {});
    }
}

}  // namespace engine
