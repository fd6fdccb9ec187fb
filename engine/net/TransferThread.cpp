/*
 * Queues downloads and carries them out on one worker thread. add() stores a job under mutex_ and
 * wakes run(), which starts transfers or reads shipped files, drives curl, then lets
 * finishTransfers() collect what has ended. There finish() builds the error text and complete()
 * posts the result for takeFinished(). The queues and stopping_ are shared under mutex_; running_
 * belongs to the worker until the destructor has joined it.
 */
#include "engine/net/TransferThread.h"

#include <utility>

#include "engine/net/CurlLibrary.h"
#include "engine/net/TransferErrors.h"

namespace engine {

struct ActiveTransfer {
    TransferJob job;
    CURL* easy = nullptr;
    std::string body;
    size_t maxBytes = 0;
    bool tooLarge = false;
    // Curl writes here during the transfer, so the buffer must live as long as the easy handle.
    char errorText[CURL_ERROR_SIZE] = {};
    const CurlLibrary* curl = nullptr;

    // The handle must already be out of the multi handle: finishTransfers() and ~TransferThread()
    // remove it first. It is null when easy_init() failed.
    ~ActiveTransfer() {
        if (easy) curl->easy_cleanup(easy);
    }
};

namespace {

CURLM* multiOf(void* multi) {
    return static_cast<CURLM*>(multi);
}

// Refuses the byte that would pass the cap: returning less than was given aborts the transfer.
size_t receive(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<ActiveTransfer*>(user);
    std::string& body = transfer.body;
    const size_t bytes = size * count;
    // The body never exceeds maxBytes, so the subtraction cannot wrap. With a cap of 100 and 90
    // bytes held, 10 more are taken and 11 are refused.
    if (bytes > transfer.maxBytes - body.size()) {
        transfer.tooLarge = true;
        return 0;
    }
    body.append(data, bytes);
    return bytes;
}

void setOptions(const CurlLibrary& curl, CURL* easy, ActiveTransfer& transfer,
                const DownloadSettings& settings) {
    curl.easy_setopt(easy, CURLOPT_URL, transfer.job.address.c_str());
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects have their own list, so an http address cannot lead to another scheme.
    curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl.easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(settings.connectTimeout.count()));
    curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.totalTimeout.count()));
    // An error page is no text or picture of ours: stop at its status.
    curl.easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Signals are no way to time out a worker thread.
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, receive);
    // Curl keeps this address. The transfer sits on the heap behind a unique_ptr, so it stays put
    // when running_ grows.
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl.easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
    curl.easy_setopt(easy, CURLOPT_USERAGENT, "horse-racing");
}

}  // namespace

TransferThread::TransferThread(const DownloadSettings& settings) : settings_(settings) {
    curl_ = CurlLibrary::open(settings_.transferLibrary, unavailable_);
    if (!curl_) return;
    curl_->global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_->multi_init();
    // Started last, since run() uses curl_ and multi_ without checking them.
    thread_ = std::thread([this] { run(); });
}

TransferThread::~TransferThread() {
    if (!curl_) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // A wake-up sent while the worker is not polling makes its next poll return at once, so the
    // stop is not delayed.
    curl_->multi_wakeup(multiOf(multi_));
    thread_.join();
    // After the join this thread alone touches running_. Easy handles are removed and freed before
    // the multi handle, and the global cleanup comes last.
    for (auto& transfer : running_) curl_->multi_remove_handle(multiOf(multi_), transfer->easy);
    running_.clear();
    curl_->multi_cleanup(multiOf(multi_));
    curl_->global_cleanup();
}

void TransferThread::add(TransferJob job) {
    if (!curl_) {
        post({job.id, {}, {}, unavailable_});
        return;
    }
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(job));
    }
    curl_->multi_wakeup(multiOf(multi_));
}

void TransferThread::run() {
    for (;;) {
        std::vector<TransferJob> jobs;
        {
            // Held only for the swap, so add() does not wait for a file read or for curl.
            std::lock_guard lock(mutex_);
            if (stopping_) return;
            jobs = std::exchange(incoming_, {});
        }
        for (TransferJob& job : jobs) {
            if (job.file.empty()) {
                startTransfer(std::move(job));
            } else {
                readShippedFile(job);
            }
        }
        int active = 0;
        curl_->multi_perform(multiOf(multi_), &active);
        finishTransfers();
        // Wakes for the sockets, a new job, the end, or curl's own timers.
        curl_->multi_poll(multiOf(multi_), nullptr, 0, 1000, nullptr);
    }
}

void TransferThread::startTransfer(TransferJob job) {
    auto transfer = std::make_unique<ActiveTransfer>();
    transfer->job = std::move(job);
    transfer->maxBytes = settings_.maxBytesFor(transfer->job.picture);
    transfer->curl = curl_.get();
    transfer->easy = curl_->easy_init();
    if (!transfer->easy) {
        complete({transfer->job.id, {}, {}, "the download could not be started"}, false, {});
        return;
    }
    setOptions(*curl_, transfer->easy, *transfer, settings_);
    curl_->multi_add_handle(multiOf(multi_), transfer->easy);
    running_.push_back(std::move(transfer));
}

void TransferThread::finishTransfers() {
    int left = 0;
    while (CURLMsg* message = curl_->multi_info_read(multiOf(multi_), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        // Read before the removal, after which the message is no longer valid.
        const CURLcode code = message->data.result;
        curl_->multi_remove_handle(multiOf(multi_), easy);
        for (auto it = running_.begin(); it != running_.end(); ++it) {
            if ((*it)->easy != easy) continue;
            finish(**it, code);
            running_.erase(it);
            break;
        }
    }
}

// The status stays 0 when no response came. Curl sees a refused body only as a failed write, so
// tooLarge carries the real cause. With an error set, complete() ignores the bytes received.
void TransferThread::finish(ActiveTransfer& transfer, int code) {
    long status = 0;
    curl_->easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    TransferResult result{transfer.job.id, {}, {}, {}};
    const TransferOutcome outcome{
        static_cast<CURLcode>(code), status,
        transfer.tooLarge,           transfer.maxBytes,
        transfer.errorText,          curl_->easy_strerror(static_cast<CURLcode>(code))};
    result.error = describeTransfer(outcome, settings_);
    complete(std::move(result), transfer.job.picture, transfer.body);
}

}  // namespace engine
