#pragma once
// One game of the cross-promotion list: its banner picture, its package identifier and its id in
// the other platform's store (kept, never used).

#include <string>

namespace game {

struct CrossGame {
    CrossGame(std::string _img, std::string _bundle, std::string _iosId)
        : img(std::move(_img)), bundle(std::move(_bundle)), iosId(std::move(_iosId)) {}

    // The game's store page.
    std::string GetUrl() const;

    std::string img;
    std::string bundle;
    std::string iosId;

    bool operator==(const CrossGame&) const = default;
};

}  // namespace game
