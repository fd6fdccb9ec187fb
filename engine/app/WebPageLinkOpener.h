#pragma once
// A link opener for a machine with a web browser and no store app: http and https addresses go
// to the browser as they are, and a store app link goes to the store's web page instead (see
// StoreLinks.h), on the build's store host, which must be a host name (else store links open
// nothing, said once); the page is checked again as an address. How the browser gets an address
// is the subclass's.

#include <string>

#include "engine/app/LinkOpener.h"

namespace engine {

class WebPageLinkOpener : public LinkOpener {
public:
    WebPageLinkOpener(Log& log, std::string storeWebHost);

protected:
    LinkResult launch(const std::string& address) final;
    // Hands a checked http or https address to the browser.
    virtual LinkResult browse(const std::string& address) = 0;

private:
    std::string storeWebHost_;
};

}  // namespace engine
