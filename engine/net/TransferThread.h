#pragma once
// The worker behind Downloads: one thread running every transfer at once on a curl multi handle,
// woken at once (curl_multi_wakeup) by a new job or by the end. libcurl is opened here, by the
// first download; when it cannot be, no thread starts and each job ends in that error. In the
// browser build the browser's fetch runs them instead, calling back on the main thread, and no
// thread is started (TransferFetch.cpp). Private to engine/net.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/math/Image.h"
#include "engine/net/DownloadSettings.h"

namespace engine {

struct TransferJob {
    uint64_t id = 0;
    std::string address;
    bool picture = false;
    // Set: the shipped file to read in place of the address, already checked.
    std::filesystem::path file;
};

struct TransferResult {
    uint64_t id = 0;
    std::string text;
    std::shared_ptr<Image> picture;
    std::string error;
};

struct ActiveTransfer;
class CurlLibrary;

class TransferThread {
public:
    explicit TransferThread(const DownloadSettings& settings);
    // Drops what still runs and joins; no result of it is ever delivered.
    ~TransferThread();
    TransferThread(const TransferThread&) = delete;
    TransferThread& operator=(const TransferThread&) = delete;

    void add(TransferJob job);
    // A result known at once (a refused request), delivered in turn with the others.
    void post(TransferResult result);
    std::vector<TransferResult> takeFinished();

private:
    friend struct ActiveTransfer;

    void run();
    void startTransfer(TransferJob job);
    void finishTransfers();
    void finish(ActiveTransfer& transfer, int code);
    void readShippedFile(const TransferJob& job);
    void complete(TransferResult result, bool picture, const std::string& bytes);

    DownloadSettings settings_;
#ifndef __EMSCRIPTEN__
    // Null when it could not be opened: every job fails. The browser build fetches instead.
    std::unique_ptr<CurlLibrary> curl_;
#endif
    std::string unavailable_;  // why, in the words each failed job gets
    void* multi_ = nullptr;    // CURLM, kept out of this header's includes
    std::vector<std::unique_ptr<ActiveTransfer>> running_;
    mutable std::mutex mutex_;
    std::vector<TransferJob> incoming_;
    std::vector<TransferResult> finished_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
