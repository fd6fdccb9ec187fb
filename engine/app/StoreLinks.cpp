/*
 * Builds the two market: links and turns such a link into an https address by swapping its fixed
 * prefix for the web host and path; what follows the prefix is copied as it is.
 */
#include "engine/app/StoreLinks.h"

#include <strings.h>

#include "engine/app/LinkOpener.h"

namespace engine {

std::string storePageLink(std::string_view packageId) {
    return "market://details?id=" + std::string(packageId);
}

std::string publisherSearchLink(std::string_view publisherName) {
    return "market://search?q=pub:" + std::string(publisherName);
}

std::optional<std::string> storeWebAddress(std::string_view link, std::string_view webHost) {
    if (!isHostName(webHost)) return std::nullopt;
    static constexpr struct {
        std::string_view app;
        std::string_view web;
    } kPages[] = {{"market://details?", "/store/apps/details?"},
                  {"market://search?", "/store/search?"}};
    // The length test must come first: without it a short link could make strncasecmp read past
    // the view and substr(7) throw.
    for (const auto& page : kPages) {
        // The scheme in any case, as the opener takes it; the rest as the store writes it.
        if (link.size() >= page.app.size() && strncasecmp(link.data(), "market:", 7) == 0 &&
            link.substr(7, page.app.size() - 7) == page.app.substr(7)) {
            return "https://" + std::string(webHost) + std::string(page.web) +
                   std::string(link.substr(page.app.size()));
        }
    }
    return std::nullopt;
}

}  // namespace engine
