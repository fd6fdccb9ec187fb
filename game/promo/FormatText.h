#pragma once
// The store's and the server's addresses are format texts with numbered placeholders ("{0}").

#include <initializer_list>
#include <string>
#include <string_view>

namespace game {

// `format` with every "{i}" replaced by the i-th of `values`; any other text stays as it is.
std::string formatText(std::string_view format, std::initializer_list<std::string_view> values);

}  // namespace game
