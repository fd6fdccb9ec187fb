/*
 * Turns the outcome of a transfer into an error sentence, or an empty string when it succeeded.
 * The causes are tried in order: the size flag, then an HTTP error status, then curl's result
 * code, with curl's own detail added in brackets for some codes.
 */
#include "engine/net/TransferErrors.h"

namespace engine {

namespace {

// Rounds to the nearest tenth and leaves out a zero tenth: 10000 ms gives 100 tenths and "10 s",
// 1250 ms gives 13 and "1.3 s".
std::string secondsText(std::chrono::milliseconds time) {
    const auto tenths = (time.count() + 50) / 100;
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
    return text + " s";
}

std::string withDetail(std::string text, const char* curlText) {
    if (curlText && *curlText) text += std::string(" (") + curlText + ")";
    return text;
}

}  // namespace

std::string describeTransfer(const TransferOutcome& outcome, const DownloadSettings& settings) {
    // Comes before the code is looked at, so the size is named whatever code curl gave.
    if (outcome.tooLarge) return tooLargeText(outcome.maxBytes);
    // With other codes the status is passed over: a time-out after a 404 header is still reported
    // as a time-out.
    if ((outcome.code == CURLE_OK || outcome.code == CURLE_HTTP_RETURNED_ERROR) &&
        outcome.httpStatus >= 400) {
        return "the server answered HTTP " + std::to_string(outcome.httpStatus);
    }
    switch (outcome.code) {
        case CURLE_OK:
            return {};
        case CURLE_OPERATION_TIMEDOUT:
            return withDetail("the download timed out (" + secondsText(settings.connectTimeout) +
                                  " to connect, " + secondsText(settings.totalTimeout) + " in all)",
                              outcome.curlText);
        // Same sentence as for the tooLarge flag, here when curl itself reports the excess.
        case CURLE_FILESIZE_EXCEEDED:
            return tooLargeText(outcome.maxBytes);
        case CURLE_UNSUPPORTED_PROTOCOL:
            return withDetail("only http and https addresses can be downloaded, redirects included",
                              outcome.curlText);
        case CURLE_TOO_MANY_REDIRECTS:
            return "the download was redirected more than " + std::to_string(kMaxRedirects) +
                   " times";
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            return withDetail("the secure connection failed", outcome.curlText);
        default:
            return withDetail(std::string("the download failed: ") + outcome.codeText,
                              outcome.curlText);
    }
}

}  // namespace engine
