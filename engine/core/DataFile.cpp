/*
 * Parses JSON, hands the top-level value to a callback and folds parse and field errors into one
 * returned text, empty on success. The file version loads the whole file into memory and uses its
 * path as the origin.
 */
#include "engine/core/DataFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

std::string readDataText(std::string_view text, const std::string& origin,
                         const std::function<void(const DataNode&, FieldReader&)>& read) {
    FieldReader reader;
    reader.setFile(origin);
    try {
        const nlohmann::json document = nlohmann::json::parse(text);
        read(DataNode(&document), reader);
        // A path deferred during the read reaches this lookup and fails; a null reference defers
        // nothing and passes.
        reader.resolveReferences([&reader](std::string_view) -> SceneObject* {
            reader.fail("a data file cannot refer to scene objects");
        });
    } catch (const nlohmann::json::exception& e) {
        return origin + ": not valid JSON: " + e.what();
    } catch (const SceneDataError& e) {
        return e.what();
    }
    return {};
}

std::string readDataFile(const std::filesystem::path& file,
                         const std::function<void(const DataNode&, FieldReader&)>& read) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return file.string() + ": cannot read the file";
    std::stringstream text;
    text << in.rdbuf();
    return readDataText(text.str(), file.string(), read);
}

}  // namespace engine
