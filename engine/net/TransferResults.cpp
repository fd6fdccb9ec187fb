#include "engine/net/TransferThread.h"

#include <fstream>
#include <utility>

#include "engine/net/DownloadedPicture.h"
#include "engine/net/TransferText.h"

// What every transfer backend shares: shipped files, decoding, and the hand-over of results.

namespace engine {

void TransferThread::post(TransferResult result) {
    std::lock_guard lock(mutex_);
    finished_.push_back(std::move(result));
}

std::vector<TransferResult> TransferThread::takeFinished() {
    std::lock_guard lock(mutex_);
    return std::exchange(finished_, {});
}

void TransferThread::readShippedFile(const TransferJob& job) {
    const size_t maxBytes = settings_.maxBytesFor(job.picture);
    std::ifstream in(job.file, std::ios::binary);
    if (!in) {
        complete({job.id, {}, {}, "the shipped file cannot be read"}, false, {});
        return;
    }
    std::string bytes;
    char chunk[4096];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        if (static_cast<size_t>(in.gcount()) > maxBytes - bytes.size()) {
            complete({job.id, {}, {}, tooLargeText(maxBytes)}, false, {});
            return;
        }
        bytes.append(chunk, static_cast<size_t>(in.gcount()));
    }
    complete({job.id, {}, {}, {}}, job.picture, bytes);
}

// A successful body becomes the text, or the picture it decodes to; then the main thread may
// take the result.
void TransferThread::complete(TransferResult result, bool picture, const std::string& bytes) {
    if (result.error.empty() && picture) {
        std::string problem;
        result.picture =
            decodeDownloadedPicture(reinterpret_cast<const unsigned char*>(bytes.data()),
                                    bytes.size(), "download", problem);
        if (!result.picture) result.error = "the picture cannot be used: " + problem;
    } else if (result.error.empty()) {
        result.text = bytes;
    }
    post(std::move(result));
}

}  // namespace engine
