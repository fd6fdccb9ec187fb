/*
 * Sends a market: link to browse() as its https page and any other address as it came. The
 * constructor reports a bad host once and drops it; launch() then refuses each store link with a
 * warning, before browse() is reached.
 */
#include "engine/app/WebPageLinkOpener.h"

#include <strings.h>

#include <optional>
#include <utility>

#include "engine/app/StoreLinks.h"
#include "engine/core/Log.h"

namespace engine {

WebPageLinkOpener::WebPageLinkOpener(Log& log, std::string storeWebHost)
    : LinkOpener(log), storeWebHost_(std::move(storeWebHost)) {
    // Tests the member, since the parameter has been moved from; an empty host passes without an
    // error.
    if (!storeWebHost_.empty() && !isHostName(storeWebHost_)) {
        log.error(
            "the build settings' storeWebHost is not a host name (letters, digits, '-' and "
            "'.'): store links open nothing");
        storeWebHost_.clear();
    }
}

LinkResult WebPageLinkOpener::launch(const std::string& address) {
    // Compares the scheme alone, so "MARKET:" with an unknown path is refused below and not handed
    // to browse().
    if (strncasecmp(address.c_str(), "market:", 7) != 0) return browse(address);
    const std::optional<std::string> page = storeWebAddress(address, storeWebHost_);
    if (!page) {
        log().warning("the store link " + address +
                      " has no web page here (the build names no store web host, or the link is "
                      "not a store page or search)");
        return LinkResult::Refused;
    }
    // Checked again as it leaves: the page, not the link, is what the browser gets.
    if (!isOpenableLink(*page) || strncasecmp(page->c_str(), "http", 4) != 0) {
        log().warning("the store link " + address + " became '" + *page +
                      "', which is not a web address: not opened");
        return LinkResult::Refused;
    }
    log().debug("no store app on this machine: opening its web page " + *page);
    return browse(*page);
}

}  // namespace engine
