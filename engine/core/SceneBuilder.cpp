#include "engine/core/SceneBuilder.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/ModelExpander.h"
#include "engine/core/World.h"

namespace engine {

namespace {
using Json = nlohmann::json;

// The share of the progress bar that reading and parsing the file stands for.
constexpr float kParseShare = 0.2f;

struct PendingObject {
    const Json* json;
    int parent;  // index into the built objects, -1 for a root
};

void flatten(const Json& list, int parent, std::vector<PendingObject>& out, FieldReader& reader) {
    if (!list.is_array()) reader.fail("\"children\" must be a list of objects");
    for (const Json& entry : list) {
        if (!entry.is_object()) reader.fail("every entry of an object list must be a record");
        const int self = static_cast<int>(out.size());
        out.push_back({&entry, parent});
        if (auto children = entry.find("children"); children != entry.end()) {
            flatten(*children, self, out, reader);
        }
    }
}

void checkKeys(const Json& record, std::initializer_list<std::string_view> allowed,
               FieldReader& reader, std::string_view what) {
    for (const auto& [key, value] : record.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            FieldReader::Scope scope(reader, key);
            reader.fail("unknown " + std::string(what) + " entry");
        }
    }
}
}  // namespace

struct SceneBuilder::Impl final : ModelExpander::ObjectMaker {
    explicit Impl(World& w) : world(w) {}
    virtual ~Impl() = default;

    SceneObject& makeChild(SceneObject& parent, std::string name) override {
        built.push_back(std::make_unique<SceneObject>(world, std::move(name)));
        SceneObject& child = *built.back();
        parent.children_.push_back(&child);
        child.parent_ = &parent;
        return child;
    }

    World& world;
    Json document;
    std::vector<PendingObject> pending;
    size_t next = 0;
    FieldReader reader;
    std::vector<std::unique_ptr<SceneObject>> built;  // every object, model nodes included
    std::vector<SceneObject*> fromFile;               // the file's own objects, in file order
    std::vector<SceneObject*> roots;
};

SceneBuilder::SceneBuilder(World& world, std::string sceneName, int buildIndex,
                           std::filesystem::path file)
    : world_(world),
      sceneName_(std::move(sceneName)),
      buildIndex_(buildIndex),
      file_(std::move(file)),
      impl_(std::make_unique<Impl>(world)) {}

SceneBuilder::~SceneBuilder() = default;

void SceneBuilder::fail(std::string message) {
    error_ = std::move(message);
    impl_->fromFile.clear();
    impl_->roots.clear();
    impl_->built.clear();
}

bool SceneBuilder::parse() {
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        fail(file_.string() + ": cannot read the scene file");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parseText(text.str(), file_.string());
}

bool SceneBuilder::parseText(std::string_view text, std::string origin) {
    Impl& impl = *impl_;
    impl.reader.setFile(origin);
    try {
        impl.document = Json::parse(text);
        if (!impl.document.is_object()) impl.reader.fail("a scene file holds one record");
        checkKeys(impl.document, {"objects"}, impl.reader, "scene");
        auto objects = impl.document.find("objects");
        if (objects == impl.document.end()) impl.reader.fail("the scene has no \"objects\" list");
        flatten(*objects, -1, impl.pending, impl.reader);
    } catch (const Json::exception& e) {
        fail(origin + ": not valid JSON: " + e.what());
        return false;
    } catch (const SceneDataError& e) {
        fail(e.what());
        return false;
    }
    parsed_ = true;
    return true;
}

void SceneBuilder::buildOne() {
    Impl& impl = *impl_;
    const PendingObject& entry = impl.pending[impl.next];
    const Json& json = *entry.json;
    FieldReader& reader = impl.reader;
    SceneObject* parent =
        entry.parent >= 0 ? impl.fromFile[static_cast<size_t>(entry.parent)] : nullptr;
    const std::string parentPath = parent ? parent->path() + "/" : "";
    reader.setObject(parentPath + json.value("name", std::string("?")));
    reader.clearComponent();
    checkKeys(json,
              {"name", "tag", "layer", "active", "position", "rotation", "scale", "model",
               "components", "children"},
              reader, "object");

    auto name = json.find("name");
    if (name == json.end() || !name->is_string() || name->get_ref<const std::string&>().empty() ||
        name->get_ref<const std::string&>().find('/') != std::string::npos) {
        FieldReader::Scope scope(reader, "name");
        reader.fail("every object needs a name: a non-empty text without '/'");
    }
    auto object = std::make_unique<SceneObject>(world_, name->get<std::string>());
    SceneObject& built = *object;
    impl.built.push_back(std::move(object));
    impl.fromFile.push_back(&built);
    if (parent) {
        parent->children_.push_back(&built);
        built.parent_ = parent;
    } else {
        impl.roots.push_back(&built);
    }

    const DataNode node(&json);
    if (auto tag = node.member("tag")) {
        FieldReader::Scope scope(reader, "tag");
        FieldCodec<std::string>::read(*tag, built.tag_, reader);
        if (!world_.build().hasTag(built.tag_))
            reader.fail("'" + built.tag_ + "' is not a known tag");
    }
    if (auto layer = node.member("layer")) {
        FieldReader::Scope scope(reader, "layer");
        std::string layerName;
        FieldCodec<std::string>::read(*layer, layerName, reader);
        auto index = world_.build().layerIndex(layerName);
        if (!index) reader.fail("'" + layerName + "' is not a known layer");
        built.layer_ = *index;
    }
    if (auto active = node.member("active")) {
        FieldReader::Scope scope(reader, "active");
        FieldCodec<bool>::read(*active, built.activeSelf_, reader);
    }
    Vec3 position(0.0f);
    Quat rotation = kIdentityRotation;
    Vec3 scale(1.0f);
    if (auto v = node.member("position")) {
        FieldReader::Scope scope(reader, "position");
        FieldCodec<Vec3>::read(*v, position, reader);
    }
    if (auto v = node.member("rotation")) {
        FieldReader::Scope scope(reader, "rotation");
        FieldCodec<Quat>::read(*v, rotation, reader);
    }
    if (auto v = node.member("scale")) {
        FieldReader::Scope scope(reader, "scale");
        FieldCodec<Vec3>::read(*v, scale, reader);
    }
    built.transform_.setLocalPosition(position);
    built.transform_.setLocalRotation(rotation);
    built.transform_.setLocalScale(scale);

    if (auto model = node.member("model")) {
        FieldReader::Scope scope(reader, "model");
        std::string source;
        FieldCodec<std::string>::read(*model, source, reader);
        ModelExpander* expander = world_.service<ModelExpander>();
        if (!expander) reader.fail("models cannot be loaded here (no model loader)");
        if (std::string problem = expander->expand(source, built, impl); !problem.empty()) {
            reader.fail("model '" + source + "': " + problem);
        }
    }

    auto components = node.member("components");
    if (!components) return;
    if (components->kind() != DataNode::Kind::List) {
        FieldReader::Scope scope(reader, "components");
        reader.expect(*components, DataNode::Kind::List);
    }
    for (size_t i = 0; i < components->size(); ++i) {
        const DataNode entryNode = components->at(i);
        FieldReader::Scope scope(reader, "components[" + std::to_string(i) + "]");
        reader.expect(entryNode, DataNode::Kind::Record);
        checkKeys(*static_cast<const Json*>(&json["components"][i]), {"type", "enabled", "fields"},
                  reader, "component");
        auto typeNode = entryNode.member("type");
        if (!typeNode || typeNode->kind() != DataNode::Kind::Text)
            reader.fail("needs a \"type\" text");
        const ComponentType* type = world_.registry().find(typeNode->asText());
        if (!type) reader.fail("unknown component type '" + std::string(typeNode->asText()) + "'");
        std::unique_ptr<Component> component = type->create();
        if (auto enabled = entryNode.member("enabled")) {
            FieldReader::Scope enabledScope(reader, "enabled");
            FieldCodec<bool>::read(*enabled, component->enabled_, reader);
        }
        if (auto fields = entryNode.member("fields")) {
            reader.setComponent(type->name());
            FieldReader::Scope fieldsScope(reader, "fields");
            type->readFields(*component, *fields, reader);
        }
        built.attach(std::move(component));
    }
}

bool SceneBuilder::build(size_t objectBudget) {
    if (!parsed_ || failed()) return false;
    if (complete_) return true;
    Impl& impl = *impl_;
    try {
        for (size_t n = 0; n < objectBudget && impl.next < impl.pending.size(); ++n) {
            buildOne();
            ++impl.next;
        }
        if (impl.next < impl.pending.size()) return false;
        impl.reader.setObject("");
        impl.reader.clearComponent();
        impl.reader.resolveReferences([&impl](std::string_view path) -> SceneObject* {
            const size_t slash = path.find('/');
            const std::string_view rootName = path.substr(0, slash);
            const std::string_view rest =
                slash == std::string_view::npos ? "" : path.substr(slash + 1);
            for (SceneObject* root : impl.roots) {
                if (root->name() != rootName) continue;
                if (SceneObject* found = root->child(rest)) return found;
            }
            return nullptr;
        });
    } catch (const SceneDataError& e) {
        fail(e.what());
        return false;
    } catch (const Json::exception& e) {
        fail(impl.reader.location() + ": " + e.what());
        return false;
    }
    complete_ = true;
    return true;
}

float SceneBuilder::progress() const {
    if (complete_) return 1.0f;
    if (!parsed_) return 0.0f;
    const size_t total = impl_->pending.size();
    const float built =
        total == 0 ? 1.0f : static_cast<float>(impl_->next) / static_cast<float>(total);
    return kParseShare + (1.0f - kParseShare) * built;
}

StagedScene SceneBuilder::take() {
    StagedScene staged;
    staged.name = sceneName_;
    staged.buildIndex = buildIndex_;
    if (!complete_) return staged;
    staged.objects = std::move(impl_->built);
    staged.roots = std::move(impl_->roots);
    return staged;
}

}  // namespace engine
