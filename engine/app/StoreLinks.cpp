#include "engine/app/StoreLinks.h"

namespace engine {

std::string storePageLink(std::string_view packageId) {
    return "market://details?id=" + std::string(packageId);
}

std::optional<std::string> storeWebAddress(std::string_view link, std::string_view webHost) {
    if (webHost.empty()) return std::nullopt;
    static constexpr struct {
        std::string_view app;
        std::string_view web;
    } kPages[] = {{"market://details?", "/store/apps/details?"},
                  {"market://search?", "/store/search?"}};
    for (const auto& page : kPages) {
        if (link.starts_with(page.app)) {
            return "https://" + std::string(webHost) + std::string(page.web) +
                   std::string(link.substr(page.app.size()));
        }
    }
    return std::nullopt;
}

}  // namespace engine
