#pragma once
// The argument a scene binding passes to an action of a component: none, a number, a whole
// number, a text or a switch.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using ActionArgument = std::variant<std::monostate, float, int32_t, std::string, bool>;

enum class ArgumentKind { None, Float, Integer, Text, Bool };

std::string_view argumentKindName(ArgumentKind kind);

template <class A>
constexpr ArgumentKind argumentKindOf() {
    if constexpr (std::is_same_v<A, float>) return ArgumentKind::Float;
    if constexpr (std::is_same_v<A, int32_t>) return ArgumentKind::Integer;
    if constexpr (std::is_same_v<A, bool>) return ArgumentKind::Bool;
    return ArgumentKind::Text;
}

}  // namespace engine
