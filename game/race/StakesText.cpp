/*
 * Builds the short lines that tell a player what a race pays and how it moves the rivals' level.
 * Amounts and levels are computed through raceReward and winsAfterRace, so a changed rule changes
 * the wording with it. The functions that receive a race type answer a training ride first, with
 * its own text. Nothing is kept between calls.
 */
#include "game/race/StakesText.h"

#include "game/race/ResultText.h"

namespace game {

namespace {

// The places from first on that pay any gold at `wins`.
int32_t payingPlaces(const RacePurse& purse, int32_t wins, int32_t starters) {
    int32_t place = 0;
    while (place < starters && raceReward(purse, wins, place + 1) > 0) ++place;
    return place;
}

std::string tokensText(int32_t tokens) {
    return "+" + std::to_string(tokens) + (tokens == 1 ? " TOKEN" : " TOKENS");
}

}  // namespace

std::string stakesText(const RacePurse& purse, RaceType type, int32_t wins, int32_t starters) {
    if (type == RaceType::Train) return tokensText(kTrainRewardTokens);
    // Each place up to the last that pays, then the places that pay nothing as one.
    int32_t last = starters;
    while (last > 0 && raceReward(purse, wins, last) == 0) --last;
    std::string text;
    for (int32_t place = 1; place <= last; ++place) {
        if (!text.empty()) text += " · ";
        text += ordinal(place) + " " + std::to_string(raceReward(purse, wins, place));
    }
    // With the default purse, 2 wins and 8 starters, last is 3 and the rest collapse to "4th-8th
    // 0"; with 4 starters the tail is just "4th 0".
    if (last < starters) {
        if (!text.empty()) text += " · ";
        text += ordinal(last + 1) + (last + 1 < starters ? "-" + ordinal(starters) : "") + " 0";
    }
    return text;
}

std::string rivalsLevelText(int32_t wins) {
    return "RIVALS LEVEL " + std::to_string(wins);
}

std::string rivalsRuleText(RaceType type, int32_t wins) {
    if (type == RaceType::Train) return "a training ride leaves it as it is";
    const int32_t afterWin = winsAfterRace(wins, 1);
    const int32_t afterLoss = winsAfterRace(wins, 2);
    // The win counter saturates, so at the 32-bit limit a win no longer raises it.
    const std::string win = afterWin > wins ? "a win raises it" : "a win keeps it";
    std::string loss;
    // A loss takes 2 but stops at 0: from 5 it is two fewer, from 0 nothing changes, and from 1 it
    // ends at 0, which needs the last wording.
    if (afterLoss == wins) {
        loss = "a loss leaves it at " + std::to_string(wins);
    } else if (wins - afterLoss == 2) {
        loss = "a loss lowers it by two";
    } else {
        loss = "a loss lowers it to " + std::to_string(afterLoss);
    }
    return win + ", " + loss;
}

std::string rivalsChangeText(int32_t before, int32_t after) {
    if (before == after) return rivalsLevelText(before) + ", UNCHANGED";
    return rivalsLevelText(before) + " → " + std::to_string(after);
}

std::string rewardUseText(const RacePurse& purse, RaceType type, int32_t winsBefore, int32_t paid) {
    if (type == RaceType::Train) return "TOKEN: upgrade a horse in the STABLES";
    if (paid > 0) return "GOLD: buy horses in the SHOP";
    // Why this place paid nothing.
    const auto places = static_cast<int32_t>(purse.rewardKoefs.size()) - 1;
    // The unused index 0 is already taken off, so nine shares give eight places; the default purse
    // pays three of them, which reads "1st to 3rd".
    const int32_t paying = payingPlaces(purse, winsBefore, places);
    if (paying == 0) return "GOLD: no place pays it";
    if (paying == 1) return "GOLD: only 1st wins it";
    return "GOLD: only 1st to " + ordinal(paying) + " win it";
}

std::string nextWinText(const RacePurse& purse, int32_t wins) {
    return "NEXT WIN PAYS " + std::to_string(raceReward(purse, wins, 1)) + " GOLD";
}

}  // namespace game
