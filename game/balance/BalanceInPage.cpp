/*
 * Refuses the balance command whatever its arguments, with a message on stderr and status 1.
 */
#include <cstdio>

#include "game/balance/BalanceCommand.h"

namespace game {

int runBalanceCommand(std::span<const char* const>, const std::string& program) {
    std::fprintf(stderr, "%s: balance runs from a terminal, in the desktop build\n",
                 program.c_str());
    return 1;
}

}  // namespace game
