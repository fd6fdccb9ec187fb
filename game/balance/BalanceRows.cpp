/*
 * Reads the race command's JSON line into a row, sums rows into one cell per horse and win
 * counter, and formats rows as CSV and cells as a text table. A tally keeps running sums while
 * rows are added, and cells turns them into rates and means on copies.
 */
#include "game/balance/BalanceRows.h"

#include <charconv>
#include <cstdio>
#include <set>
#include <string_view>

namespace game {

namespace {

// The number after "\"name\":" in a line of the race command; none when absent.
template <class Number>
bool field(const std::string& line, std::string_view name, Number& value) {
    // The quotes and the colon are part of the key, so a longer name that contains this one does
    // not match. from_chars skips no spaces: the number must follow at once, and reading stops at
    // the comma after it.
    const std::string key = "\"" + std::string(name) + "\":";
    const size_t at = line.find(key);
    if (at == std::string::npos) return false;
    const char* begin = line.data() + at + key.size();
    const auto [end, error] = std::from_chars(begin, line.data() + line.size(), value);
    return error == std::errc{} && end != begin;
}

std::string fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

// On failure the row may be partly filled, so the caller must drop it.
bool readRaceLine(const std::string& line, BalanceRow& row) {
    return field(line, "place", row.place) && field(line, "reward", row.reward) &&
           field(line, "raceSeconds", row.raceSeconds);
}

void BalanceTally::add(const BalanceRow& row) {
    if (row.type != type_) return;
    // Until cells divides them, winRate holds the number of wins and meanPlace the sum of places.
    // An unfinished race has place 0 and adds nothing to that sum.
    BalanceCell& cell = sums_[{row.horse, row.wins}];
    cell.horse = row.horse;
    cell.wins = row.wins;
    ++cell.races;
    cell.unfinished += row.place == 0 ? 1 : 0;
    cell.winRate += row.place == 1 ? 1.0 : 0.0;
    cell.meanPlace += row.place;
}

std::vector<BalanceCell> BalanceTally::cells() const {
    std::vector<BalanceCell> list;
    for (const auto& [key, sums] : sums_) {
        BalanceCell cell = sums;
        cell.winRate /= cell.races;
        // Places 1, 3 and 0 give a win rate of 1/3, as all races count, but a mean place of 4/2 =
        // 2, over the finished ones. With none finished the mean is 0.
        const int finished = cell.races - cell.unfinished;
        cell.meanPlace = finished ? cell.meanPlace / finished : 0.0;
        list.push_back(cell);
    }
    return list;
}

std::string balanceCsvHeader() {
    return "horse,wins,type,seed,place,reward,raceSeconds\n";
}

std::string balanceCsvLine(const BalanceRow& r) {
    return std::to_string(r.horse) + "," + std::to_string(r.wins) + "," +
           (r.type == RaceType::Race ? "race" : "train") + "," + std::to_string(r.seed) + "," +
           std::to_string(r.place) + "," + std::to_string(r.reward) + "," +
           fixed(r.raceSeconds, 2) + "\n";
}

std::string balanceTable(const std::vector<BalanceCell>& cells,
                         const std::vector<std::string>& horses) {
    // A set puts the columns in rising order without duplicates, whatever order --wins had.
    std::set<int32_t> wins;
    for (const BalanceCell& c : cells) wins.insert(c.wins);
    std::string out = "win rate % / mean place by win counter (race type \"race\")\n";
    bool anyUnfinished = false;
    char text[64];
    std::snprintf(text, sizeof text, "%-10s", "horse");
    out += text;
    for (int32_t w : wins) {
        std::snprintf(text, sizeof text, " %10s", ("wins " + std::to_string(w)).c_str());
        out += text;
    }
    out += "\n";
    std::set<int> ridden;
    for (const BalanceCell& c : cells) ridden.insert(c.horse);
    for (size_t h = 0; h < horses.size(); ++h) {
        // The position in `horses` is the catalogue number that cells carry; horses without a cell
        // get no line.
        if (!ridden.count(static_cast<int>(h))) continue;
        std::snprintf(text, sizeof text, "%-10s", horses[h].c_str());
        out += text;
        for (int32_t w : wins) {
            // The dash stays when this horse has no cell for this win counter. Otherwise a rate of
            // 1/3 and a mean of 2 with an unfinished race show as "33/2.0*".
            std::string shown = "-";
            for (const BalanceCell& c : cells) {
                if (c.horse == static_cast<int>(h) && c.wins == w) {
                    shown = fixed(c.winRate * 100.0, 0) + "/" + fixed(c.meanPlace, 1) +
                            (c.unfinished ? "*" : "");
                    anyUnfinished = anyUnfinished || c.unfinished;
                }
            }
            std::snprintf(text, sizeof text, " %10s", shown.c_str());
            out += text;
        }
        out += "\n";
    }
    if (anyUnfinished) out += "* some races did not finish: lost, and left out of the mean place\n";
    return out;
}

}  // namespace game
