#pragma once
// One download asked of the Downloads service: pending until the frame that delivers it, then
// done with its text or picture, or with an error that says what went wrong. Read it on the main
// thread only; a routine waits for it with `co_await engine::waitFor(download)`.

#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/math/Image.h"

namespace engine {

class Download {
public:
    explicit Download(std::string address) : address_(std::move(address)) {}

    const std::string& address() const { return address_; }
    bool done() const { return done_; }
    bool failed() const { return done_ && !error_.empty(); }
    // Empty unless failed.
    const std::string& error() const { return error_; }
    // The body of a text download (possibly empty).
    const std::string& text() const { return text_; }
    // The decoded picture of a picture download; null unless it succeeded.
    const std::shared_ptr<Image>& picture() const { return picture_; }

private:
    friend class Downloads;
    std::string address_;
    std::string text_;
    std::shared_ptr<Image> picture_;
    std::string error_;
    bool done_ = false;
};

// Resumes the routine in the first frame after the download was delivered in which game time
// moves.
inline WaitUntil waitFor(std::shared_ptr<const Download> download) {
    return waitUntil([download = std::move(download)] { return download->done(); });
}

}  // namespace engine
