#pragma once
// Opens an address outside the game: the game's store page, a share page, a privacy page. Only
// http:, https: and market: addresses leave the game; anything else is refused with a warning,
// and every address opened is logged (at debug level). The program opens links with the desktop's
// browser (DesktopLinkOpener); headless runs and tests keep them in a RecordedLinkOpener. A world
// service.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;

enum class LinkResult { Opened, Refused, Failed };

class LinkOpener {
public:
    explicit LinkOpener(Log& log) : log_(log) {}
    virtual ~LinkOpener() = default;
    LinkOpener(const LinkOpener&) = delete;
    LinkOpener& operator=(const LinkOpener&) = delete;

    LinkResult open(const std::string& address);

protected:
    // Hands on an address that passed the checks.
    virtual LinkResult launch(const std::string& address) = 0;
    Log& log() { return log_; }

private:
    Log& log_;
};

// Keeps the addresses it is asked to open, in order, and opens none.
class RecordedLinkOpener : public LinkOpener {
public:
    using LinkOpener::LinkOpener;
    const std::vector<std::string>& opened() const { return opened_; }

protected:
    LinkResult launch(const std::string& address) override {
        opened_.push_back(address);
        return LinkResult::Opened;
    }

private:
    std::vector<std::string> opened_;
};

// An http:, https: or market: address (the scheme in any case) with something after the colon
// and no control characters.
bool isOpenableLink(std::string_view address);

// Dot-separated labels of letters, digits and '-' ("vk.com", "play.google.com"): a host setting
// that goes into an address as it is, with nothing that could add a path, a port or a line.
bool isHostName(std::string_view host);

}  // namespace engine
