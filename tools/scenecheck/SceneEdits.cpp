/*
 * Compares two captures of a built scene and writes the differences into the scene file's JSON.
 * editsBetween pairs objects and components by index and collects edits, giving up with a problem
 * text at a change the file cannot express. applyEdits then parses the file's text, finds or adds
 * the entry each edit belongs to, sets the value and returns the new text. Edits are applied to an
 * in-memory document, so a failure part way returns an empty text and no half-edited one.
 */
#include "tools/scenecheck/SceneEdits.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/BuildSettings.h"
#include "engine/core/NumberChars.h"

namespace tools {

namespace {

using Json = nlohmann::ordered_json;

// Empty when the object's changes fit in the file; otherwise what does not.
std::string objectEdits(const ObjectState& before, const ObjectState& after,
                        const engine::BuildSettings& build, std::vector<SceneEdit>& edits) {
    // The empty component name marks the edit as a property of the object itself; applyEdits tests
    // for it to write the key straight into the object's entry.
    auto add = [&](std::string key, std::variant<bool, std::string, engine::Vec3> value) {
        edits.push_back({after.path, {}, 0, false, std::move(key), std::move(value)});
    };
    if (before.active != after.active) add("active", after.active);
    if (before.tag != after.tag) add("tag", after.tag);
    if (before.layer != after.layer) {
        // The range is checked before the index is used below, because the file stores the layer's
        // name and not its number.
        if (after.layer < 0 || static_cast<size_t>(after.layer) >= build.layers.size()) {
            return "'" + after.path + "' was put on layer " + std::to_string(after.layer) +
                   ", which the build does not name";
        }
        add("layer", build.layers[static_cast<size_t>(after.layer)]);
    }
    if (before.position != after.position) add("position", after.position);
    if (before.rotation != after.rotation) {
        add("rotation", engine::eulerFromRotation(after.rotation));
    }
    if (before.scale != after.scale) add("scale", after.scale);
    return {};
}

// Empty when the component's changes fit in the file; otherwise what does not.
std::string componentEdits(const std::string& path, const ComponentState& before,
                           const ComponentState& after, std::vector<SceneEdit>& edits) {
    const std::string where =
        "'" + path + "': " + (after.type.empty() ? "a component" : after.type);
    auto add = [&](bool field, std::string key, std::variant<bool, std::string, engine::Vec3> v) {
        edits.push_back({path, after.type, after.occurrence, field, std::move(key), std::move(v)});
    };
    // Checked ahead of the comparisons below, since a destroyed component may have no other
    // difference and would otherwise pass as unchanged.
    if (after.destroying != before.destroying) return where + " was destroyed";
    const bool enabledChanged = before.enabled != after.enabled;
    const bool meshChanged = before.mesh != after.mesh;
    const bool lookChanged =
        before.look.color != after.look.color || before.look.picture != after.look.picture;
    const bool meshNamed = before.meshReference != after.meshReference;
    const bool lookNamed = before.lookReference != after.lookReference;
    // Leaving here before the type check lets components of unnameable types pass as long as
    // nothing tracked about them changed.
    if (!enabledChanged && !meshChanged && !lookChanged && !meshNamed && !lookNamed) return {};
    if (after.type.empty()) return where + " of a type scene files cannot name changed";
    // Two cases fail: the mesh pointer changed while its reference stayed the same, or the
    // reference changed to empty. A new reference to the same mesh is still written. The look
    // below follows the same rule.
    if ((meshChanged && !meshNamed) || (meshNamed && after.meshReference.empty())) {
        return where + ": its mesh changed without an asset reference naming it";
    }
    if ((lookChanged && !lookNamed) || (lookNamed && after.lookReference.empty())) {
        return where + ": its look changed without an asset reference naming it";
    }
    if (enabledChanged) add(false, "enabled", after.enabled);
    if (meshNamed) add(true, "mesh", after.meshReference);
    if (lookNamed) add(true, "look", after.lookReference);
    return {};
}

// The shortest decimal that reads back as the same float, so 0.1f is written as 0.1.
double shortDecimal(float value) {
    char text[32];
    const auto [end, error] = engine::toChars(text, text + sizeof text, value);
    if (error != std::errc()) return value;
    // The digits are read back as a double, because widening 0.1f directly would put
    // 0.10000000149011612 in the file.
    double wide = value;
    engine::fromChars(text, end, wide);
    return wide;
}

Json jsonOf(const std::variant<bool, std::string, engine::Vec3>& value) {
    if (const bool* b = std::get_if<bool>(&value)) return *b;
    if (const std::string* s = std::get_if<std::string>(&value)) return *s;
    const engine::Vec3& v = std::get<engine::Vec3>(value);
    return Json::array({shortDecimal(v.x), shortDecimal(v.y), shortDecimal(v.z)});
}

// The entry of the object at `path`, searching the file's objects the way the loader names
// them (a part entry's path is its parent's path and the part).
Json* findEntry(Json& list, const std::string& prefix, const std::string& path) {
    if (!list.is_array()) return nullptr;
    for (Json& entry : list) {
        if (!entry.is_object()) continue;
        std::string own;
        if (auto name = entry.find("name"); name != entry.end() && name->is_string()) {
            own = name->get<std::string>();
        } else if (auto part = entry.find("part"); part != entry.end() && part->is_string()) {
            own = part->get<std::string>();
        } else {
            continue;
        }
        const std::string entryPath = prefix.empty() ? own : prefix + "/" + own;
        if (entryPath == path) return &entry;
        // The character after the prefix must be a slash, so that an entry "Horse" is not taken
        // for an ancestor of "Horses/horse0".
        if (path.size() > entryPath.size() && path.compare(0, entryPath.size(), entryPath) == 0 &&
            path[entryPath.size()] == '/') {
            if (auto children = entry.find("children"); children != entry.end()) {
                // A miss among the children doesn't end the search: a later sibling with the same
                // name may hold the path.
                if (Json* found = findEntry(*children, entryPath, path)) return found;
            }
        }
    }
    return nullptr;
}

// The entry for `path`, adding a part entry below the nearest ancestor the file names when the
// object came from a model.
Json* entryFor(Json& document, const std::string& path) {
    Json& objects = document["objects"];
    if (Json* found = findEntry(objects, "", path)) return found;
    // Tries the longest ancestor first: for "A/B/C" it looks up "A/B", then "A".
    for (size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0;
         slash = path.rfind('/', slash - 1)) {
        Json* ancestor = findEntry(objects, "", path.substr(0, slash));
        if (!ancestor) continue;
        Json& children = (*ancestor)["children"];
        if (children.is_null()) children = Json::array();
        // The part is everything below the ancestor, so with only "A" in the file "A/B/C" gets the
        // part "B/C". findEntry joins that back to the full path, and a second edit of the same
        // object reuses this entry.
        children.push_back(Json{{"part", path.substr(slash + 1)}});
        return &children.back();
    }
    return nullptr;
}

// The `occurrence`-th entry of `type`, adding bare entries up to it: the loader gives the n-th
// entry of a type to the n-th component of that type, the model's own first.
Json& componentEntry(Json& object, const std::string& type, size_t occurrence) {
    Json& components = object["components"];
    if (components.is_null()) components = Json::array();
    size_t seen = 0;
    for (Json& entry : components) {
        // The && order matters: seen counts up only for entries of the wanted type.
        if (entry.is_object() && entry.value("type", "") == type && seen++ == occurrence) {
            return entry;
        }
    }
    // With one entry present and occurrence 2, seen starts at 1 and two entries are added, the
    // last being the one wanted. At least one is added here, since otherwise the loop above would
    // have returned.
    for (; seen <= occurrence; ++seen) components.push_back(Json{{"type", type}});
    return components.back();
}

// Counts the spaces that open the second line. A text on one line, or a second line without
// leading spaces, gives 1.
int indentationOf(std::string_view text) {
    const size_t lineEnd = text.find('\n');
    if (lineEnd == std::string_view::npos) return 1;
    const size_t next = text.find_first_not_of(' ', lineEnd + 1);
    const size_t spaces = next == std::string_view::npos ? 0 : next - lineEnd - 1;
    return spaces == 0 ? 1 : static_cast<int>(spaces);
}

}  // namespace

std::string SceneEdit::describe() const {
    std::string what = objectPath + ": ";
    if (!component.empty()) {
        what += component;
        if (occurrence > 0) what += "[" + std::to_string(occurrence) + "]";
        what += ".";
    }
    return what + key + " = " + jsonOf(value).dump();
}

// The problem text must be empty on entry, as any text in it stops the first pass. Once a problem
// is found, the edits gathered so far are dropped.
std::vector<SceneEdit> editsBetween(const std::vector<ObjectState>& before,
                                    const std::vector<ObjectState>& after,
                                    const engine::BuildSettings& build, std::string& problem) {
    std::vector<SceneEdit> edits;
    if (before.size() != after.size()) {
        problem = "objects were added or removed";
        return {};
    }
    for (size_t i = 0; i < after.size(); ++i) {
        const ObjectState& was = before[i];
        const ObjectState& is = after[i];
        if (is.destroying && !was.destroying) problem = "'" + is.path + "' was destroyed";
        if (is.path != was.path) problem = "'" + was.path + "' was renamed or moved";
        // Equal counts are needed before the loop below indexes both component lists together.
        if (is.components.size() != was.components.size()) {
            problem = "'" + is.path + "': components were added or removed";
        }
        if (!problem.empty()) return {};
        problem = objectEdits(was, is, build, edits);
        if (!problem.empty()) return {};
        for (size_t c = 0; c < is.components.size(); ++c) {
            problem = componentEdits(is.path, was.components[c], is.components[c], edits);
            if (!problem.empty()) return {};
        }
    }
    return edits;
}

std::string applyEdits(std::string_view sceneText, const std::vector<SceneEdit>& edits,
                       std::string& problem) {
    // With exceptions turned off, malformed text yields a discarded value, which the next line
    // tests.
    Json document = Json::parse(sceneText, nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document.contains("objects")) {
        problem = "not a scene file";
        return {};
    }
    for (const SceneEdit& edit : edits) {
        Json* object = entryFor(document, edit.objectPath);
        if (!object) {
            problem = "'" + edit.objectPath + "' has no entry in the file to write to";
            return {};
        }
        if (edit.component.empty()) {
            (*object)[edit.key] = jsonOf(edit.value);
            continue;
        }
        // This reference and the object pointer are used up within one pass, because adding
        // entries for a later edit can move the array elements they refer to.
        Json& component = componentEntry(*object, edit.component, edit.occurrence);
        if (edit.field) {
            component["fields"][edit.key] = jsonOf(edit.value);
        } else {
            component[edit.key] = jsonOf(edit.value);
        }
    }
    std::string text = document.dump(indentationOf(sceneText));
    // dump ends without a line break, so the one the file had is put back.
    if (!sceneText.empty() && sceneText.back() == '\n') text += '\n';
    return text;
}

}  // namespace tools
