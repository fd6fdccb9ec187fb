#pragma once
// The balancing tool's data: one row per race ridden, and the summary of a horse at one win
// counter in one race type.

#include <cstdint>
#include <string>
#include <vector>

#include "game/race/RaceType.h"

namespace game {

struct BalanceRow {
    int horse = 0;
    int32_t wins = 0;
    RaceType type = RaceType::Race;
    uint64_t seed = 0;
    int place = 0;  // 0 when the race did not finish
    int reward = 0;
    double raceSeconds = 0.0;
};

struct BalanceCell {
    int horse = 0;
    int32_t wins = 0;
    int races = 0;
    int unfinished = 0;      // races that did not reach the line (place 0)
    double winRate = 0.0;    // the share of races won, 0 to 1
    double meanPlace = 0.0;  // over the finished races; 0 when none finished
};

// Fills a row from the race command's line; false when the line lacks a field.
bool readRaceLine(const std::string& line, BalanceRow& row);
// The rows of one race type, summed up per horse and win counter, in horse then win order.
std::vector<BalanceCell> summarise(const std::vector<BalanceRow>& rows, RaceType type);
std::string balanceCsv(const std::vector<BalanceRow>& rows);
// Win rate and mean place against the win counter, one line per horse named in `horses`.
std::string balanceSvg(const std::vector<BalanceCell>& cells,
                       const std::vector<std::string>& horses);
// A table of win rate and mean place per horse (rows) and win counter (columns).
std::string balanceTable(const std::vector<BalanceCell>& cells,
                         const std::vector<std::string>& horses);

}  // namespace game
