#pragma once
// The layout tests' rules for one screen of the interface at one window size: its elements lie
// on the screen and apart from one another (each with its parts), each part of an element inside
// it, and every button at least a finger wide and high. The elements are the screen root's children
// shown (those without a box of their own, such as a canvas inside the screen, give their
// children), so that an element added to a screen is checked without naming it here.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenRect.h"
#include "tests/support/BoxesApart.h"

namespace testing_support {

// 48 px at 160 dpi is 0.3 in; the shorter side of a phone 1080 pixels across is about 2.7 in,
// so a finger is a ninth of the screen's shorter side.
inline constexpr float kFingerOfShorterSide = 1.0f / 9.0f;

// The window sizes a screen must fit: phones and desktop windows by name, either side of the
// aspects where layouts switch (16:9, 1.7, 1.2 and 0.8), and every window from 640 x 480 to 3200 x
// 3200.
inline std::vector<engine::Vec2> layoutSizes() {
    std::vector<engine::Vec2> sizes = {{640, 480},   {800, 600},   {960, 540},   {1280, 720},
                                       {1920, 1080}, {2160, 1080}, {2340, 1080}, {2400, 1080},
                                       {720, 1280},  {640, 900},   {1080, 1080}, {1080, 2400},
                                       {1911, 1080}, {1910, 1080}, {1699, 1000}, {1700, 1000},
                                       {1199, 1000}, {1200, 1000}, {999, 1250},  {1000, 1250}};
    for (float w = 640; w <= 3200; w += 160) {
        for (float h = 480; h <= 3200; h += 160) sizes.push_back({w, h});
    }
    return sizes;
}

inline std::string sizeName(engine::Vec2 screen) {
    return std::to_string(static_cast<int>(screen.x)) + "x" +
           std::to_string(static_cast<int>(screen.y));
}

struct ScreenElements {
    std::vector<const engine::SceneObject*> objects;
    std::vector<std::string> names;
};

// The shown elements of `root`, named by their path under it; `backdrops` (names of children
// that lie under the others, such as a shade or a card) are left out.
inline void collectElements(const engine::SceneObject& root, const std::string& prefix,
                            const std::vector<std::string>& backdrops, ScreenElements& out) {
    for (const engine::SceneObject* child : root.children()) {
        if (!child->activeSelf()) continue;
        const std::string name = prefix + child->name();
        if (std::find(backdrops.begin(), backdrops.end(), name) != backdrops.end()) continue;
        if (child->find<engine::ScreenRect>()) {
            out.objects.push_back(child);
            out.names.push_back(name);
        } else {
            collectElements(*child, name + "/", backdrops, out);
        }
    }
}

// Parts that stand beside their parent on purpose: a slider's knob rides the end of its fill, a
// hint stands over the panel it explains.
inline bool standsOutside(const engine::SceneObject& part) {
    return part.name() == "Knob" || part.name().ends_with("Hint");
}

// The box an element and its shown parts cover together.
inline engine::ScreenBox footprintOf(const engine::SceneObject& object, engine::Vec2 screen) {
    engine::ScreenBox box = engine::screenBoxOf(object, screen);
    for (const engine::SceneObject* part : object.children()) {
        if (!part->activeSelf() || !part->find<engine::ScreenRect>()) continue;
        const engine::ScreenBox inner = footprintOf(*part, screen);
        box = {glm::min(box.min, inner.min), glm::max(box.max, inner.max)};
    }
    return box;
}

// Every shown part under `object` inside its parent's box (but those that stand outside it),
// on the screen, and a finger in size if it is a button.
inline void expectPartsFit(const engine::SceneObject& object, const std::string& name,
                           engine::Vec2 screen, const std::string& at) {
    constexpr float kSlack = 0.01f;
    const engine::ScreenBox box = engine::screenBoxOf(object, screen);
    EXPECT_TRUE(box.min.x >= -kSlack && box.min.y >= -kSlack && box.max.x <= screen.x + kSlack &&
                box.max.y <= screen.y + kSlack)
        << name << " leaves the screen" << at;
    if (object.find<engine::Button>()) {
        const float finger = std::min(screen.x, screen.y) * kFingerOfShorterSide - kSlack;
        EXPECT_TRUE(box.size().x >= finger && box.size().y >= finger)
            << name << " is smaller than a finger (" << box.size().x << " x " << box.size().y << ")"
            << at;
    }
    for (const engine::SceneObject* part : object.children()) {
        if (!part->activeSelf() || !part->find<engine::ScreenRect>()) continue;
        const std::string partName = name + "/" + part->name();
        const engine::ScreenBox inner = engine::screenBoxOf(*part, screen);
        if (!standsOutside(*part)) {
            EXPECT_TRUE(inner.min.x >= box.min.x - kSlack && inner.min.y >= box.min.y - kSlack &&
                        inner.max.x <= box.max.x + kSlack && inner.max.y <= box.max.y + kSlack)
                << partName << " leaves " << name << at;
        }
        expectPartsFit(*part, partName, screen, at);
    }
}

// The screen under `root` laid out at `screen`; `alsoApart` are elements shown over it (a
// notice) that must keep clear of its own.
inline void expectScreenLaidOut(const engine::SceneObject& root, engine::Vec2 screen,
                                const std::vector<std::string>& backdrops = {},
                                const std::vector<const engine::SceneObject*>& alsoApart = {}) {
    const std::string at = " at " + sizeName(screen);
    ScreenElements elements;
    collectElements(root, "", backdrops, elements);
    for (const engine::SceneObject* extra : alsoApart) {
        elements.objects.push_back(extra);
        elements.names.push_back(extra->name());
    }
    std::vector<engine::ScreenBox> boxes;
    for (size_t i = 0; i < elements.objects.size(); ++i) {
        boxes.push_back(footprintOf(*elements.objects[i], screen));
        expectPartsFit(*elements.objects[i], root.name() + "/" + elements.names[i], screen, at);
    }
    // Elements in exactly the same place are alternatives that show one at a time (a horse's
    // name, or in its place the reason there is none).
    const auto name = [&](size_t i) { return root.name() + "/" + elements.names[i]; };
    for (size_t a = 0; a < boxes.size(); ++a) {
        for (size_t b = a + 1; b < boxes.size(); ++b) {
            const bool samePlace = glm::all(glm::equal(boxes[a].min, boxes[b].min)) &&
                                   glm::all(glm::equal(boxes[a].max, boxes[b].max));
            EXPECT_TRUE(samePlace || apart(boxes[a], boxes[b], 0.01f))
                << name(a) << " overlaps " << name(b) << at;
        }
    }
}

}  // namespace testing_support
