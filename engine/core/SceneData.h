#pragma once
// A read-only view of one value in a scene file (a number, a text, a list, a record...), so
// that field readers can walk scene data without seeing the JSON library behind it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DataNode {
public:
    enum class Kind { Null, Bool, Integer, Float, Text, List, Record };

    // `json` is the parser's node; only the scene loader makes these.
    explicit DataNode(const void* json) : json_(json) {}

    Kind kind() const;
    bool isNumber() const { return kind() == Kind::Integer || kind() == Kind::Float; }
    bool asBool() const;
    // For Kind::Integer; fits is false when the value lies outside int64.
    int64_t asInteger(bool* fits = nullptr) const;
    double asNumber() const;
    std::string_view asText() const;
    size_t size() const;
    DataNode at(size_t index) const;
    std::optional<DataNode> member(std::string_view name) const;
    void forEachMember(const std::function<void(std::string_view, DataNode)>& visit) const;

private:
    const void* json_;
};

std::string_view kindName(DataNode::Kind kind);

}  // namespace engine
