#pragma once
// Error texts every transfer backend gives alike. Private to engine/net.

#include <cstddef>
#include <string>

namespace engine {

std::string tooLargeText(size_t maxBytes);

}  // namespace engine
