#pragma once
// `horse-racing balance [--races N] [--jobs J] [--out DIR] [--horses L] [--wins L]`: rides N
// seeded races (seeds 1 to N) for every catalogue horse (or those of --horses), each win counter
// of kBalanceWins (or of --wins) and both race types with the
// autopilot, as J processes of the race command at a time, and writes DIR/balance.csv (one row
// per race) and DIR/balance.svg (win rate and mean place against the win counter, per horse),
// plus a table on standard output; on a terminal, a progress bar. The same arguments give the
// same files.

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace game {

inline constexpr std::array<int32_t, 9> kBalanceWins{0, 2, 4, 6, 8, 10, 12, 16, 20};

// Returns 0 when every race was ridden and the files written, 1 when something failed, 2 for a
// wrong command line.
int runBalanceCommand(std::span<const char* const> arguments, const std::string& program);

}  // namespace game
