/*
 * Looks up nodes and materials by name in a loaded model; the pointers it returns point into the
 * asset's own vectors.
 */
#include "engine/assets/ModelAsset.h"

namespace engine {

// Goes down one level per name. Among siblings with the same name only the first is followed, with
// no second try if the rest of the path fails below it. An empty path gives null.
const ModelNode* ModelAsset::node(std::string_view path) const {
    const std::vector<size_t>* level = &roots;
    const ModelNode* found = nullptr;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        found = nullptr;
        for (size_t index : *level) {
            if (nodes[index].name == name) {
                found = &nodes[index];
                break;
            }
        }
        if (!found) return nullptr;
        level = &found->children;
        path = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    }
    return found;
}

const ModelMaterial* ModelAsset::material(std::string_view name) const {
    for (const ModelMaterial& m : materials) {
        if (m.name == name) return &m;
    }
    return nullptr;
}

}  // namespace engine
