#pragma once
// The layout tests' overlap check: boxes on the screen that lie apart, none over another.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ScreenRect.h"

namespace testing_support {

// Boxes that meet at an edge are apart; so are boxes that overlap by at most `slack` pixels.
inline bool apart(const engine::ScreenBox& a, const engine::ScreenBox& b, float slack = 0.0f) {
    return a.max.x <= b.min.x + slack || b.max.x <= a.min.x + slack || a.max.y <= b.min.y + slack ||
           b.max.y <= a.min.y + slack;
}

// Every pair of `boxes` apart; a pair that is not is named by `name` (of a box's index), the
// message ending in `at`.
inline void expectApart(const std::vector<engine::ScreenBox>& boxes,
                        const std::function<std::string(size_t)>& name, const std::string& at,
                        float slack = 0.0f) {
    for (size_t a = 0; a < boxes.size(); ++a) {
        for (size_t b = a + 1; b < boxes.size(); ++b) {
            EXPECT_TRUE(apart(boxes[a], boxes[b], slack))
                << name(a) << " overlaps " << name(b) << at;
        }
    }
}

}  // namespace testing_support
