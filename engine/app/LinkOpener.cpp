#include "engine/app/LinkOpener.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace engine {

namespace {

bool isControl(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
}

bool startsWithScheme(std::string_view address, std::string_view scheme) {
    if (address.size() <= scheme.size() || address[scheme.size()] != ':') return false;
    return std::equal(scheme.begin(), scheme.end(), address.begin(), [](char s, char a) {
        return s == std::tolower(static_cast<unsigned char>(a));
    });
}

// The address as a log line can show it: control characters as '?'.
std::string printable(std::string_view address) {
    std::string shown(address);
    std::replace_if(shown.begin(), shown.end(), isControl, '?');
    return shown;
}

}  // namespace

bool isOpenableLink(std::string_view address) {
    if (std::any_of(address.begin(), address.end(), isControl)) return false;
    for (std::string_view scheme : {"http", "https", "market"}) {
        if (startsWithScheme(address, scheme) && address.size() > scheme.size() + 1) return true;
    }
    return false;
}

LinkResult LinkOpener::open(const std::string& address) {
    if (!isOpenableLink(address)) {
        log_.warning("link '" + printable(address) +
                     "' not opened: only http, https and market links leave the game");
        return LinkResult::Refused;
    }
    // Debug, not info: a release build's log stays free of the player's clicks.
    log_.debug("opening link " + address);
    return launch(address);
}

}  // namespace engine
