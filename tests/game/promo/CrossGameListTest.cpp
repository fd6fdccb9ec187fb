// The cross-promotion list text: line ends, empty and blank lines, mixed field separators, empty
// fields, the optional third field, and the short line that refuses the whole list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/promo/CrossGameList.h"

namespace {

using game::CrossGame;
using Games = std::vector<CrossGame>;

// A list text and what it must parse to. A refused text expects no games and a problem text, while
// an empty text expects no games and no problem, so `refused` is what tells the two apart.
struct Case {
    const char* name;
    std::string text;
    Games games;
    bool refused = false;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of Case;
// without it a failure would print the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class ListText : public testing::TestWithParam<Case> {};

TEST_P(ListText, GivesItsGames) {
    const Case& c = GetParam();
    const game::CrossGameList list = game::parseCrossGameList(c.text);
    EXPECT_EQ(list.games, c.games);
    EXPECT_EQ(!list.problem.empty(), c.refused) << list.problem;
}

const CrossGame kA{"a.png", "com.a.one", ""};
const CrossGame kB{"b.png", "com.b.two", "12"};

// Empty lines are skipped, but lines of blanks are not: three spaces between two good lines make a
// line of one field, fewer than the two a game needs, so the good lines are lost as well. In
// "a.png;com.a.one;;x;y" the adjacent separators give an empty third field, and x and y are
// dropped, which leaves kA.
INSTANTIATE_TEST_SUITE_P(
    CrossPromo, ListText,
    testing::Values(
        Case{"CrLfLinesSemicolonThenCommas", "a.png;com.a.one\r\nb.png,com.b.two,12\r\n", {kA, kB}},
        Case{"NoFinalLineBreak", "a.png;com.a.one\r\nb.png,com.b.two,12", {kA, kB}},
        Case{"CrAlone", "a.png;com.a.one\rb.png,com.b.two,12\r", {kA, kB}},
        Case{"LfAlone", "a.png;com.a.one\nb.png,com.b.two,12\n", {kA, kB}},
        Case{"EmptyLinesSkipped", "\n\r\na.png;com.a.one\r\r\n\nb.png;com.b.two;12\n\n", {kA, kB}},
        Case{"SeparatorsMixedInALine", "b.png,com.b.two;12", {kB}},
        Case{"FiveFieldsEmptyThird", "a.png;com.a.one;;x;y", {kA}},
        Case{"FieldsAfterTheThirdIgnored", "b.png;com.b.two;12;x,y", {kB}},
        Case{"TrailingSeparatorIsAnEmptyThird", "a.png;com.a.one;", {kA}},
        Case{"EmptyFieldsKept", ";com.a.one\r\n,,", {{"", "com.a.one", ""}, {"", "", ""}}},
        Case{"NothingTrimmed", " a.png ; com.a.one \t", {{" a.png ", " com.a.one \t", ""}}},
        Case{"EmptyText", "", {}}, Case{"OnlyLineBreaks", "\r\n\n\r", {}},
        Case{"OneField", "a.png", {}, true},
        Case{"ALineOfBlanksIsAShortLine", "a.png;com.a.one\n   \nb.png;com.b.two;12", {}, true},
        Case{"AShortLineRefusesTheWholeList",
             "a.png;com.a.one\nb.png\nb.png;com.b.two;12",
             {},
             true}),
    [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

TEST(CrossGame, GetUrlIsTheStorePageOfItsBundle) {
    EXPECT_EQ(kB.GetUrl(), "market://details?id=com.b.two");
}

}  // namespace
