/*
 * Text checks on addresses and host names, and the gate that applies the address check: open()
 * tests first, then hands over to the subclass's launch() and returns its result unchanged.
 */
#include "engine/app/LinkOpener.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace engine {

namespace {

// `scheme` must be given in lower case, since only the address is lowered. The size test comes
// first so that the colon lookup stays inside the address.
bool startsWithScheme(std::string_view address, std::string_view scheme) {
    if (address.size() <= scheme.size() || address[scheme.size()] != ':') return false;
    return std::equal(scheme.begin(), scheme.end(), address.begin(), [](char s, char a) {
        return s == std::tolower(static_cast<unsigned char>(a));
    });
}

}  // namespace

bool isHostName(std::string_view host) {
    // The empty test must come first: front() and back() are undefined on an empty view.
    if (host.empty() || host.front() == '.' || host.back() == '.') return false;
    if (host.find("..") != std::string_view::npos) return false;
    return std::all_of(host.begin(), host.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '.';
    });
}

bool isOpenableLink(std::string_view address) {
    if (std::any_of(address.begin(), address.end(), isControl)) return false;
    for (std::string_view scheme : {"http", "https", "market"}) {
        // The extra 1 is the colon: "http:" has 5 characters, not more than 4 + 1, and fails;
        // "http:x" passes.
        if (startsWithScheme(address, scheme) && address.size() > scheme.size() + 1) return true;
    }
    return false;
}

LinkResult LinkOpener::open(const std::string& address) {
    if (!isOpenableLink(address)) {
        // The log shows a control character in it escaped.
        log_.warning("link '" + address +
                     "' not opened: only http, https and market links leave the game");
        return LinkResult::Refused;
    }
    // Debug, not info: a release build's log stays free of the player's clicks.
    log_.debug("opening link " + address);
    return launch(address);
}

}  // namespace engine
