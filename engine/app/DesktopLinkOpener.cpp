#include "engine/app/DesktopLinkOpener.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

namespace {

// The spawn's file actions and attributes, released however the spawn goes.
struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;

    SpawnSetup() {
        posix_spawn_file_actions_init(&actions);
        // The browser has no business with the game's input or its open files (the store).
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    }
    ~SpawnSetup() {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

}  // namespace

DesktopLinkOpener::DesktopLinkOpener(Log& log, std::string storeWebHost, std::string program)
    : WebPageLinkOpener(log, std::move(storeWebHost)), program_(std::move(program)) {}

DesktopLinkOpener::~DesktopLinkOpener() {
    reapEnded();
    // One still running (a browser that xdg-open waits for) is reaped by init once the game has
    // ended; waiting for it here would hold up the quit.
    if (!children_.empty()) {
        log().debug(std::to_string(children_.size()) + " link opener(s) still running at the end");
    }
}

LinkResult DesktopLinkOpener::browse(const std::string& address) {
    SpawnSetup setup;
    std::string program = program_;
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = -1;
    const int failed =
        posix_spawnp(&child, program.c_str(), &setup.actions, &setup.attributes, argv, environ);
    if (failed != 0) {
        log().error("the link was not opened: cannot start " + program_ + ": " +
                    std::strerror(failed));
        return LinkResult::Failed;
    }
    children_.push_back(child);
    return LinkResult::Opened;
}

void DesktopLinkOpener::reapEnded() {
    for (auto it = children_.begin(); it != children_.end();) {
        int status = 0;
        const pid_t reaped = waitpid(*it, &status, WNOHANG);
        if (reaped == 0 || (reaped < 0 && errno == EINTR)) {
            ++it;  // still running, or ask again next frame
            continue;
        }
        if (reaped == *it && WIFEXITED(status) && WEXITSTATUS(status) != 0) {
            // xdg-open's own codes: 3 no program for the address, 4 the program failed.
            log().warning(program_ + " could not open the link (exit status " +
                          std::to_string(WEXITSTATUS(status)) + ")");
        } else if (reaped == *it && WIFSIGNALED(status)) {
            log().warning(program_ + " ended by signal " + std::to_string(WTERMSIG(status)));
        }
        // Reaped, or gone already (ECHILD): either way no longer ours to wait for.
        it = children_.erase(it);
    }
}

}  // namespace engine
