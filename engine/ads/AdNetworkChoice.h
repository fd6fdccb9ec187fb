#pragma once
// Which ad network a run talks to, as a tester forces it on the command line (--ads):
//   none         no ads at all: every load fails with no fill (a build without ads);
//   house        the local network of the game's own ads, every load filled;
//   always-fail  the local network with every load failing, so the retries can be watched.
// Without the option a window gets the local network as the build settings tune it, and a
// headless run none (nobody is there to close an ad).

#include <optional>
#include <string_view>

namespace engine {

enum class AdNetworkChoice { None, House, AlwaysFail };

std::string_view adNetworkChoiceName(AdNetworkChoice choice);
// Empty for any other name.
std::optional<AdNetworkChoice> adNetworkChoiceNamed(std::string_view name);

}  // namespace engine
