/*
 * Implements the scene data view on top of nlohmann::json. Each DataNode method turns the untyped
 * pointer back into a JSON node and reads from it without copying the tree, so a node, and a text
 * obtained from it, is usable only while the parsed document lives unchanged.
 */
#include "engine/core/SceneData.h"

#include <array>
#include <nlohmann/json.hpp>

namespace engine {

namespace {
const nlohmann::json& node(const void* json) {
    return *static_cast<const nlohmann::json*>(json);
}
}  // namespace

std::string_view kindName(DataNode::Kind kind) {
    // Indexed by the enum value, so the order must match DataNode::Kind: Integer is 2 and gives
    // "an integer".
    constexpr std::array<std::string_view, 7> names = {
        "null", "a boolean", "an integer", "a number", "a text", "a list", "a record"};
    return names[static_cast<size_t>(kind)];
}

DataNode::Kind DataNode::kind() const {
    const auto& j = node(json_);
    switch (j.type()) {
        case nlohmann::json::value_t::boolean:
            return Kind::Bool;
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return Kind::Integer;
        case nlohmann::json::value_t::number_float:
            return Kind::Float;
        case nlohmann::json::value_t::string:
            return Kind::Text;
        case nlohmann::json::value_t::array:
            return Kind::List;
        case nlohmann::json::value_t::object:
            return Kind::Record;
        default:
            return Kind::Null;
    }
}

bool DataNode::asBool() const {
    return node(json_).get<bool>();
}

// The parser stores non-negative integers as unsigned, so 5 takes the first branch and negative
// values the second. 9223372036854775808 is one too large: it sets `fits` to false and returns
// INT64_MAX.
int64_t DataNode::asInteger(bool* fits) const {
    const auto& j = node(json_);
    if (j.is_number_unsigned()) {
        const auto value = j.get<uint64_t>();
        if (fits) *fits = value <= static_cast<uint64_t>(INT64_MAX);
        return value <= static_cast<uint64_t>(INT64_MAX) ? static_cast<int64_t>(value) : INT64_MAX;
    }
    if (fits) *fits = true;
    return j.get<int64_t>();
}

double DataNode::asNumber() const {
    return node(json_).get<double>();
}

std::string_view DataNode::asText() const {
    return node(json_).get_ref<const std::string&>();
}

// Counts list elements or record members; a text counts as 1, not its length.
size_t DataNode::size() const {
    return node(json_).size();
}

// The index is not checked here, so callers must keep it below size().
DataNode DataNode::at(size_t index) const {
    return DataNode(&node(json_)[index]);
}

// A value that is not a record has no members and gives nullopt; a member set to null is present,
// with Kind::Null.
std::optional<DataNode> DataNode::member(std::string_view name) const {
    const auto& j = node(json_);
    auto it = j.find(name);
    if (it == j.end()) return std::nullopt;
    return DataNode(&*it);
}

// Members come in sorted key order, not in file order.
void DataNode::forEachMember(const std::function<void(std::string_view, DataNode)>& visit) const {
    for (const auto& [name, value] : node(json_).items()) visit(name, DataNode(&value));
}

}  // namespace engine
