#pragma once
// The browser build's answers to a test that drives the page as a player would, seeing only the
// screen: where the button with a label can be tapped, and the text of a label by its object's
// path. The page asks through its hrGame object (PageQuestions.js); the questions wait there and
// are answered after the next drawn frame, against the layout on screen. Nothing is asked, and
// nothing is done, unless a test asks.

#include <string>

#include "engine/core/FrameSystem.h"

namespace engine {

class InputState;
class UiSystem;
class World;

class PageQuestions final : public FrameSystem {
public:
    PageQuestions(const World& world, const UiSystem& ui, const InputState& input)
        : world_(world), ui_(ui), input_(input) {}

    void render() override;

private:
    // The answer to one question as JSON: a box, a text, or null.
    std::string answer(const std::string& kind, const std::string& argument) const;

    const World& world_;
    const UiSystem& ui_;
    const InputState& input_;
};

}  // namespace engine
