#pragma once
// Opens links with the desktop's opener program, xdg-open: started with posix_spawnp, the address
// its one argument and no shell in between, with the game's environment, standard input from
// /dev/null and none of the game's other files. A store app link goes to the store's web page
// (see WebPageLinkOpener.h). The frame never waits for the program: each one started is reaped at
// the start of a later frame, and a failure it reports (its exit status) is logged then.

#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/app/WebPageLinkOpener.h"
#include "engine/core/FrameSystem.h"

namespace engine {

class DesktopLinkOpener : public WebPageLinkOpener, public FrameSystem {
public:
    // `program` is looked up on PATH unless it holds a '/'; tests name a harmless stand-in.
    DesktopLinkOpener(Log& log, std::string storeWebHost, std::string program = "xdg-open");
    // Reaps the programs that have ended; one still running is left to end by itself.
    ~DesktopLinkOpener() override;

    void beginFrame() override { reapEnded(); }
    // Collects the programs that have ended since the last call, without waiting.
    void reapEnded();
    // Programs started and not yet reaped.
    size_t running() const { return children_.size(); }

protected:
    LinkResult browse(const std::string& address) override;

private:
    std::string program_;
    std::vector<pid_t> children_;
};

}  // namespace engine
