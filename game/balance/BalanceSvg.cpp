// The balancing tool's chart: two panels side by side, the win rate and the mean place against
// the win counter, one line per horse in its own colour, with labelled axes and a legend.

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <set>

#include "game/balance/BalanceRows.h"

namespace game {

namespace {

// Lines and legend both pick colours by horse number modulo 8, so they agree; a ninth horse would
// share the first one's colour.
constexpr std::array<const char*, 8> kColours{"#1f77b4", "#ff7f0e", "#2ca02c", "#d62728",
                                              "#9467bd", "#8c564b", "#e377c2", "#17becf"};
constexpr double kPanelWidth = 440.0;
constexpr double kPanelHeight = 300.0;
constexpr double kTop = 50.0;
constexpr double kLeft = 70.0;
constexpr double kGap = 110.0;

std::string num(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// The extra text is placed inside the opening tag, so it has to be complete attributes.
std::string text(double x, double y, const std::string& words, const char* extra = "") {
    return "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" " + extra + ">" + words + "</text>\n";
}

std::string line(double x1, double y1, double x2, double y2, const char* stroke) {
    return "<line x1=\"" + num(x1) + "\" y1=\"" + num(y1) + "\" x2=\"" + num(x2) + "\" y2=\"" +
           num(y2) + "\" stroke=\"" + stroke + "\"/>\n";
}

// The range and direction of a panel's vertical scale. max must differ from min, as the scaling
// divides by their difference, and step must be above zero for the tick loop to end.
struct Axis {
    double min;
    double max;
    double step;
    std::string title;
    bool reversed;  // the best (place 1) at the top
};

// One panel at `left`: its frame, ticks, titles and a line per horse of `value`.
std::string panel(double left, const std::vector<BalanceCell>& cells,
                  const std::vector<int32_t>& wins, size_t horses, const Axis& y,
                  const std::function<double(const BalanceCell&)>& value) {
    // front and back need at least one win counter; balanceSvg returns before it gets here when
    // there is none.
    const double minWins = wins.front();
    // With a single win counter the range would be zero and px would divide by it. Widening it by
    // one puts that lone point on the left edge.
    const double maxWins = std::max<double>(wins.back(), minWins + 1);
    // With win counters 0 to 20 and left at 70, a counter of 10 lands at 70 + 0.5 * 440 = 290.
    // Spacing follows the value, so uneven counters get uneven gaps.
    auto px = [&](double w) { return left + (w - minWins) / (maxWins - minWins) * kPanelWidth; };
    auto py = [&](double v) {
        const double share = (v - y.min) / (y.max - y.min);
        // SVG's y grows downwards, so a normal axis has to be flipped: 75 on a 0 to 100 scale
        // gives 50 + 0.25 * 300 = 125. On the reversed axis place 1 lands at 50, the top, and
        // place 8 at 350.
        return kTop + (y.reversed ? share : 1.0 - share) * kPanelHeight;
    };
    std::string out;
    out += "<rect x=\"" + num(left) + "\" y=\"" + num(kTop) + "\" width=\"" + num(kPanelWidth) +
           "\" height=\"" + num(kPanelHeight) + "\" fill=\"none\" stroke=\"black\"/>\n";
    // The small tolerance keeps the last tick if repeated adding of a fractional step ends just
    // above max.
    for (double v = y.min; v <= y.max + 1e-9; v += y.step) {
        out += line(left - 5, py(v), left, py(v), "black");
        out += line(left, py(v), left + kPanelWidth, py(v), "#dddddd");
        out += text(left - 8, py(v) + 4, num(v), "text-anchor=\"end\" font-size=\"11\"");
    }
    for (int32_t w : wins) {
        out += line(px(w), kTop + kPanelHeight, px(w), kTop + kPanelHeight + 5, "black");
        out += text(px(w), kTop + kPanelHeight + 18, std::to_string(w),
                    "text-anchor=\"middle\" font-size=\"11\"");
    }
    out += text(left + kPanelWidth / 2, kTop + kPanelHeight + 38, "win counter before the race",
                "text-anchor=\"middle\" font-size=\"13\"");
    const double middle = kTop + kPanelHeight / 2;
    // The rotation is about the text's own anchor point, so the title turns to read upwards
    // without moving away from the axis.
    out += "<text x=\"" + num(left - 45) + "\" y=\"" + num(middle) +
           "\" text-anchor=\"middle\" font-size=\"13\" transform=\"rotate(-90 " + num(left - 45) +
           " " + num(middle) + ")\">" + y.title + "</text>\n";
    for (size_t h = 0; h < horses; ++h) {
        std::string points;
        // Points are joined in the order of the cells. The list from summarise is sorted by win
        // counter within a horse, so the line runs from left to right.
        for (const BalanceCell& c : cells) {
            // The reversed flag also marks the mean place panel. A cell with no finished race has
            // a mean place of 0, which would be drawn above the frame, so it is skipped there; the
            // win rate panel still shows it as 0 %.
            if (c.horse != static_cast<int>(h) || (y.reversed && c.races == c.unfinished)) continue;
            points += (points.empty() ? "" : " ") + num(px(c.wins)) + "," + num(py(value(c)));
        }
        // A horse without points gets no line here, though the legend still names it.
        if (points.empty()) continue;
        out += "<polyline fill=\"none\" stroke-width=\"2\" stroke=\"" +
               std::string(kColours[h % kColours.size()]) + "\" points=\"" + points + "\"/>\n";
    }
    return out;
}

}  // namespace

std::string balanceSvg(const std::vector<BalanceCell>& cells,
                       const std::vector<std::string>& horses) {
    std::set<int32_t> winSet;
    for (const BalanceCell& c : cells) winSet.insert(c.wins);
    // The set has removed duplicates and sorted the counters, which panel relies on when it takes
    // the first and last as its range.
    const std::vector<int32_t> wins(winSet.begin(), winSet.end());
    // This comes to 70 + 880 + 110 + 150 = 1210 wide, the last 150 being for the legend. The 60
    // added to the height below leaves room for tick labels and the axis title.
    const double width = kLeft + 2 * kPanelWidth + kGap + 150;
    const double height = kTop + kPanelHeight + 60;
    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(width) +
                      "\" height=\"" + num(height) + "\" font-family=\"sans-serif\">\n";
    out += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    out += text(kLeft, 22, "Races against the seven rivals, ridden by the autopilot",
                "font-size=\"15\" font-weight=\"bold\"");
    // Without cells there is no range to scale by, so the picture ends after its heading.
    if (wins.empty()) return out + "</svg>\n";
    out += text(kLeft + kPanelWidth / 2, kTop - 8, "Win rate",
                "text-anchor=\"middle\" font-size=\"13\"");
    // The share is multiplied by 100 to match the axis of 0 to 100; the axis and the function must
    // use the same unit.
    out += panel(kLeft, cells, wins, horses.size(), {0, 100, 20, "win rate (%)", false},
                 [](const BalanceCell& c) { return c.winRate * 100.0; });
    const double right = kLeft + kPanelWidth + kGap;
    out += text(right + kPanelWidth / 2, kTop - 8, "Mean place",
                "text-anchor=\"middle\" font-size=\"13\"");
    out += panel(right, cells, wins, horses.size(), {1, 8, 1, "mean place (1 is first)", true},
                 [](const BalanceCell& c) { return c.meanPlace; });
    const double legend = right + kPanelWidth + 20;
    for (size_t h = 0; h < horses.size(); ++h) {
        const double y = kTop + 10 + 20.0 * static_cast<double>(h);
        out += line(legend, y, legend + 20, y, kColours[h % kColours.size()]);
        // The number before the name is the position in horses, the same one the cells carry.
        out += text(legend + 26, y + 4, std::to_string(h) + " " + horses[h], "font-size=\"12\"");
    }
    return out + "</svg>\n";
}

}  // namespace game
