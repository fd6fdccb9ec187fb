#pragma once
// The balancing tool's data: one row per race ridden, and the summary of a horse at one win
// counter in one race type.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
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

// The rows of one race type, summed up per horse and win counter as they come: the memory it
// takes grows with the horses and win counters, never with the races.
class BalanceTally {
public:
    explicit BalanceTally(RaceType type) : type_(type) {}
    void add(const BalanceRow& row);
    // In horse then win order.
    std::vector<BalanceCell> cells() const;

private:
    RaceType type_;
    std::map<std::pair<int, int32_t>, BalanceCell> sums_;
};

// balance.csv is the header, then one line per row.
std::string balanceCsvHeader();
std::string balanceCsvLine(const BalanceRow& row);
// Win rate and mean place against the win counter, one line per horse named in `horses`.
std::string balanceSvg(const std::vector<BalanceCell>& cells,
                       const std::vector<std::string>& horses);
// A table of win rate and mean place per horse (rows) and win counter (columns).
std::string balanceTable(const std::vector<BalanceCell>& cells,
                         const std::vector<std::string>& horses);

}  // namespace game
