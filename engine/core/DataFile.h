#pragma once
// Reads a JSON data file (an animation controller, a track layout...) into a described record,
// with the same field rules and messages as scene files:
//
//   struct TrackLayout { float width = 0; static void describe(engine::Fields<TrackLayout>&); };
//   TrackLayout layout;
//   if (std::string error = engine::readDataFile(path, layout); !error.empty()) log.error(error);

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/FieldReader.h"

namespace engine {

// Parses `text` and hands its top-level value to `read`. Returns an empty text on success,
// otherwise the problem, starting with `origin`.
std::string readDataText(std::string_view text, const std::string& origin,
                         const std::function<void(const DataNode&, FieldReader&)>& read);
std::string readDataFile(const std::filesystem::path& file,
                         const std::function<void(const DataNode&, FieldReader&)>& read);

// A record with a static describe(Fields<T>&). References are not allowed in data files.
template <Described T>
std::string readDataFile(const std::filesystem::path& file, T& out) {
    return readDataFile(file, [&out](const DataNode& root, FieldReader& reader) {
        fieldsOf<T>().readRecord(root, out, reader);
    });
}
template <Described T>
std::string readDataText(std::string_view text, const std::string& origin, T& out) {
    return readDataText(text, origin, [&out](const DataNode& root, FieldReader& reader) {
        fieldsOf<T>().readRecord(root, out, reader);
    });
}

}  // namespace engine
