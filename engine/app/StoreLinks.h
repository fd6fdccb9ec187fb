#pragma once
// The store's addresses. The game asks for store app links ("market://..."); where no store app
// is installed (a computer), the same page is opened on the store's web host, a build setting.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// This game's own page in the store app: "market://details?id=" + the package identifier.
std::string storePageLink(std::string_view packageId);
// The store app's search for a publisher's games: "market://search?q=pub:" + the name, which is
// already URL-encoded (blanks as '+').
std::string publisherSearchLink(std::string_view publisherName);

// The store web page of a store app link: "market://details?..." becomes
// "https://<host>/store/apps/details?..." and "market://search?..." becomes
// "https://<host>/store/search?...", the query unchanged (the scheme may be in any case). Empty for
// any other address, or when the host is none or no host name (see isHostName).
std::optional<std::string> storeWebAddress(std::string_view link, std::string_view webHost);

}  // namespace engine
