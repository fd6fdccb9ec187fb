#pragma once
// Opens links from the browser build: each address in a new tab of the page's own browser, with
// no way back to the game's page (noopener). A store app link goes to the store's web page (see
// WebPageLinkOpener.h). The browser may block a tab the player's tap did not open; with
// noopener it does not say, so every address handed on counts as opened.

#include <string>

#include "engine/app/WebPageLinkOpener.h"

namespace engine {

class BrowserLinkOpener : public WebPageLinkOpener {
public:
    using WebPageLinkOpener::WebPageLinkOpener;

protected:
    LinkResult browse(const std::string& address) override;
};

}  // namespace engine
