#pragma once
// The error text of a finished transfer, one per kind of failure: time-out, too large, an HTTP
// error status, a scheme other than http or https, too many redirects, TLS. Empty on success.
// Private to engine/net.

#include <curl/curl.h>

#include <cstddef>
#include <string>

#include "engine/net/DownloadSettings.h"
#include "engine/net/TransferText.h"

namespace engine {

struct TransferOutcome {
    CURLcode code;
    long httpStatus;
    bool tooLarge;  // the write callback refused the body
    size_t maxBytes;
    const char* curlText;  // curl's error buffer, possibly empty
    const char* codeText;  // curl's sentence for the code
};

std::string describeTransfer(const TransferOutcome& outcome, const DownloadSettings& settings);

}  // namespace engine
