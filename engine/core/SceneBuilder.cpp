/*
 * Turns scene JSON into a staged object tree in two phases. Parsing checks the outer record and
 * flattens the nested lists into one queue; build then works through that queue in order, a budget
 * at a time, and places, configures and equips one object per entry. References are resolved after
 * the last entry, since they may point at objects that come late in the file. Problems found on
 * the way travel as exceptions to parseText or build, which store the message and drop the staged
 * objects. take() comes last, once build has returned true.
 */
#include "engine/core/SceneBuilder.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/MeshShape.h"
#include "engine/core/ModelExpander.h"
#include "engine/core/World.h"

namespace engine {

namespace {
using Json = nlohmann::json;

// The share of the progress bar that reading and parsing the file stands for.
constexpr float kParseShare = 0.2f;

// The pointer leads into Impl::document, which must stay alive and unchanged until the last entry
// is built.
struct PendingObject {
    const Json* json;
    int parent;  // index into the built objects, -1 for a root
};

// Lists the records in pre-order: A holding B, followed by D, gives A(-1), B(0), D(-1). Building
// in this order means that a parent, and the model nodes it brings, exist before a child looks for
// them.
void flatten(const Json& list, int parent, std::vector<PendingObject>& out, FieldReader& reader) {
    if (!list.is_array()) reader.fail("\"children\" must be a list of objects");
    for (const Json& entry : list) {
        if (!entry.is_object()) reader.fail("every entry of an object list must be a record");
        if (parent < 0 && entry.contains("part")) reader.fail("a model part needs a parent");
        // An index, not a pointer, is handed down, because the recursion grows the vector and may
        // move its elements.
        const int self = static_cast<int>(out.size());
        out.push_back({&entry, parent});
        if (auto children = entry.find("children"); children != entry.end()) {
            flatten(*children, self, out, reader);
        }
    }
}

// Refuses keys outside the allowed list, so a misspelt "postion" fails the scene instead of being
// ignored.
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

// Working state of one build, and the callback through which a ModelExpander makes model nodes.
// `objects` is the owner; `fromFile` and `roots` hold plain pointers that stay valid while it
// grows, because each object is allocated on its own.
struct SceneBuilder::Impl final : ModelExpander::ObjectMaker {
    explicit Impl(World& w) : world(w) {}
    virtual ~Impl() = default;

    SceneObject& placeObject(const Json& json, SceneObject* parent);
    void readProperties(const DataNode& node, SceneObject& built);
    void expandModel(const DataNode& node, SceneObject& built);
    void attachComponents(const DataNode& node, SceneObject& built);
    void loadShapeReferences(MeshShape& shape);

    // The new node goes into `objects` but not into `fromFile`, whose indices must keep matching
    // `pending`. Both links are written directly, as the node is not in the world yet and
    // setParent would report a hierarchy change there.
    SceneObject& makeChild(SceneObject& parent, std::string name) override {
        objects.push_back(std::make_unique<SceneObject>(world, std::move(name)));
        SceneObject& child = *objects.back();
        parent.children_.push_back(&child);
        child.parent_ = &parent;
        return child;
    }

    World& world;
    Json document;
    std::vector<PendingObject> pending;
    // Index of the first entry not yet built; progress() reads it too.
    size_t next = 0;
    FieldReader reader;
    std::vector<std::unique_ptr<SceneObject>> objects;  // every object, model nodes included
    // Grows by one per built entry, parts included, so fromFile[i] belongs to pending[i]. buildOne
    // relies on this to find parents.
    std::vector<SceneObject*> fromFile;                 // the file's own objects, in file order
    std::vector<SceneObject*> roots;
};

SceneBuilder::SceneBuilder(World& world, std::string sceneName, int buildIndex,
                           std::filesystem::path file)
    : world_(world),
      sceneName_(std::move(sceneName)),
      buildIndex_(buildIndex),
      file_(std::move(file)),
      impl_(std::make_unique<Impl>(world)) {}

// Defined here, where Impl is a complete type, because unique_ptr needs that to delete it.
SceneBuilder::~SceneBuilder() = default;

// failed() tests for a non-empty error_, so the message must not be empty.
void SceneBuilder::fail(std::string message) {
    error_ = std::move(message);
    impl_->fromFile.clear();
    impl_->roots.clear();
    impl_->objects.clear();
}

// An empty file passes the open check and yields an empty text, which the JSON parser then refuses
// in parseText.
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

// Parse once per builder: the pending entries point into the document, so replacing it would leave
// them dangling. parsed_ is set only at the very end, so build does no work after a failed parse.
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

// Finds or makes the object for one record; `parent` is null for a root. Either path appends
// exactly one pointer to `fromFile`, and sets the reader's object path before its own checks so
// that failures name the right object.
SceneObject& SceneBuilder::Impl::placeObject(const Json& json, SceneObject* parent) {
    Impl& impl = *this;
    const std::string parentPath = parent ? parent->path() + "/" : "";
    if (auto part = json.find("part"); part != json.end()) {
        // A node that the parent's model made: the file adds to it instead of making an object.
        FieldReader::Scope scope(reader, "part");
        reader.setObject(parentPath + (part->is_string() ? part->get<std::string>() : "?"));
        if (json.contains("name") || json.contains("model")) {
            reader.fail("a model part keeps its own name and has no model of its own");
        }
        // child() follows slashes, so "Saddle/Jockey" goes two levels below the parent, which was
        // built earlier together with its model.
        SceneObject* node = parent && part->is_string()
                                ? parent->child(part->get_ref<const std::string&>())
                                : nullptr;
        if (!node) reader.fail("the parent's model has no such part");
        impl.fromFile.push_back(node);
        return *node;
    }
    reader.setObject(parentPath + json.value("name", std::string("?")));
    auto name = json.find("name");
    // A slash separates the levels of a path, so a name containing one could never be found by
    // child() or by a reference.
    if (name == json.end() || !name->is_string() || name->get_ref<const std::string&>().empty() ||
        name->get_ref<const std::string&>().find('/') != std::string::npos) {
        FieldReader::Scope scope(reader, "name");
        reader.fail("every object needs a name: a non-empty text without '/'");
    }
    impl.objects.push_back(std::make_unique<SceneObject>(world, name->get<std::string>()));
    SceneObject& built = *impl.objects.back();
    impl.fromFile.push_back(&built);
    if (parent) {
        parent->children_.push_back(&built);
        built.parent_ = parent;
    } else {
        impl.roots.push_back(&built);
    }
    return built;
}

// Entries that are absent leave the object's present values alone, which matters for model parts.
void SceneBuilder::Impl::readProperties(const DataNode& node, SceneObject& built) {
    if (auto tag = node.member("tag")) {
        FieldReader::Scope scope(reader, "tag");
        FieldCodec<std::string>::read(*tag, built.tag_, reader);
        // The tag is already stored at this point; a failure discards the whole staged scene, so
        // an unknown one does not survive.
        if (!world.build().hasTag(built.tag_)) {
            reader.fail("'" + built.tag_ + "' is not a known tag");
        }
    }
    if (auto layer = node.member("layer")) {
        FieldReader::Scope scope(reader, "layer");
        std::string layerName;
        FieldCodec<std::string>::read(*layer, layerName, reader);
        auto index = world.build().layerIndex(layerName);
        if (!index) reader.fail("'" + layerName + "' is not a known layer");
        built.layer_ = *index;
    }
    if (auto active = node.member("active")) {
        FieldReader::Scope scope(reader, "active");
        // The object is not in the world yet, so there is no activation change to report and the
        // field is set directly.
        FieldCodec<bool>::read(*active, built.activeSelf_, reader);
    }
    // Unset, a new object sits at its parent's origin; a model part keeps the model's pose.
    Transform& transform = built.transform_;
    if (auto v = node.member("position")) {
        FieldReader::Scope scope(reader, "position");
        Vec3 position;
        FieldCodec<Vec3>::read(*v, position, reader);
        transform.setLocalPosition(position);
    }
    if (auto v = node.member("rotation")) {
        FieldReader::Scope scope(reader, "rotation");
        Quat rotation;
        FieldCodec<Quat>::read(*v, rotation, reader);
        transform.setLocalRotation(rotation);
    }
    if (auto v = node.member("scale")) {
        FieldReader::Scope scope(reader, "scale");
        Vec3 scale;
        FieldCodec<Vec3>::read(*v, scale, reader);
        transform.setLocalScale(scale);
    }
}

// The expander adds nodes below `built` through makeChild and answers with a problem text, empty
// on success. Nodes made before a problem are already in `objects`, so fail() drops them with the
// rest.
void SceneBuilder::Impl::expandModel(const DataNode& node, SceneObject& built) {
    auto model = node.member("model");
    if (!model) return;
    FieldReader::Scope scope(reader, "model");
    std::string source;
    FieldCodec<std::string>::read(*model, source, reader);
    ModelExpander* expander = world.service<ModelExpander>();
    if (!expander) reader.fail("models cannot be loaded here (no model loader)");
    if (std::string problem = expander->expand(source, built, *this); !problem.empty()) {
        reader.fail("model '" + source + "': " + problem);
    }
}

// A shape named by reference replaces what the model gave; a reference that names nothing
// refuses the scene like any other bad field.
void SceneBuilder::Impl::loadShapeReferences(MeshShape& shape) {
    // Returning early means that a shape without references does not need the asset library to
    // exist.
    if (shape.meshReference.empty() && shape.lookReference.empty()) return;
    FieldReader::Scope fieldsScope(reader, "fields");
    ShapeAssets* assets = world.service<ShapeAssets>();
    if (!assets) reader.fail("meshes and looks cannot be loaded here (no asset library)");
    std::string problem;
    if (!shape.meshReference.empty()) {
        FieldReader::Scope scope(reader, "mesh");
        std::shared_ptr<const Mesh> mesh = assets->findMesh(shape.meshReference, problem);
        if (!mesh) reader.fail(problem);
        shape.mesh = std::move(mesh);
    }
    if (!shape.lookReference.empty()) {
        FieldReader::Scope scope(reader, "look");
        std::shared_ptr<const SurfaceLook> look = assets->findLook(shape.lookReference, problem);
        if (!look) reader.fail(problem);
        // The look is copied into the shape, whereas the mesh above is shared by pointer.
        shape.look = *look;
    }
}

// Each entry is checked, matched to a model component or created, filled in, and only then
// attached.
void SceneBuilder::Impl::attachComponents(const DataNode& node, SceneObject& built) {
    auto components = node.member("components");
    if (!components) return;
    if (components->kind() != DataNode::Kind::List) {
        FieldReader::Scope scope(reader, "components");
        reader.expect(*components, DataNode::Kind::List);
    }
    // What the object's model gave it (a node's MeshShape): an entry of the same type configures
    // that component instead of adding a second one.
    std::vector<Component*> fromModel;
    // Taken before the loop, so a component attached by one entry of this list is not matched by a
    // later entry.
    for (const auto& c : built.components()) fromModel.push_back(c.get());
    for (size_t i = 0; i < components->size(); ++i) {
        const DataNode entry = components->at(i);
        FieldReader::Scope scope(reader, "components[" + std::to_string(i) + "]");
        reader.expect(entry, DataNode::Kind::Record);
        entry.forEachMember([this](std::string_view key, DataNode) {
            if (key != "type" && key != "enabled" && key != "fields") {
                FieldReader::Scope keyScope(reader, std::string(key));
                reader.fail("unknown component entry");
            }
        });
        auto typeNode = entry.member("type");
        if (!typeNode || typeNode->kind() != DataNode::Kind::Text) {
            reader.fail("needs a \"type\" text");
        }
        const ComponentType* type = world.registry().find(typeNode->asText());
        if (!type) reader.fail("unknown component type '" + std::string(typeNode->asText()) + "'");
        // Owns a new component until it is attached, so an exception in between frees it. Stays
        // null when the entry configures a component the object already has.
        std::unique_ptr<Component> created;
        Component* component = nullptr;
        for (auto it = fromModel.begin(); it != fromModel.end(); ++it) {
            if (type->isTypeOf(**it)) {
                component = *it;
                // Each component is matched at most once: with one MeshShape from the model and
                // two MeshShape entries, the first configures it and the second creates another.
                fromModel.erase(it);
                break;
            }
        }
        if (!component) {
            created = type->create();
            component = created.get();
        }
        if (auto enabled = entry.member("enabled")) {
            FieldReader::Scope enabledScope(reader, "enabled");
            FieldCodec<bool>::read(*enabled, component->enabled_, reader);
        }
        if (auto fields = entry.member("fields")) {
            reader.setComponent(type->name());
            FieldReader::Scope fieldsScope(reader, "fields");
            type->readFields(*component, *fields, reader);
        }
        // Must follow readFields, because it acts on the reference texts the shape holds by then.
        if (auto* shape = dynamic_cast<MeshShape*>(component)) {
            reader.setComponent(type->name());
            loadShapeReferences(*shape);
        }
        // Attached last, so the object receives a component whose fields and assets are already
        // set.
        if (created) built.attach(std::move(created));
    }
}

// Builds the entry at `next`; the caller advances the index. placeObject runs before checkKeys so
// that an unknown key is reported against this object, and expandModel runs before
// attachComponents, which may configure what the model put there.
void SceneBuilder::buildOne() {
    Impl& impl = *impl_;
    const PendingObject& entry = impl.pending[impl.next];
    const Json& json = *entry.json;
    SceneObject* parent =
        entry.parent >= 0 ? impl.fromFile[static_cast<size_t>(entry.parent)] : nullptr;
    // The reader is shared by all entries, so the component name left by the previous object is
    // cleared first.
    impl.reader.clearComponent();
    SceneObject& built = impl.placeObject(json, parent);
    checkKeys(json,
              {"name", "part", "tag", "layer", "active", "position", "rotation", "scale", "model",
               "components", "children"},
              impl.reader, "object");
    const DataNode node(&json);
    impl.readProperties(node, built);
    impl.expandModel(node, built);
    impl.attachComponents(node, built);
}

// With 5 entries and a budget of 2, the calls build 2, 2 and 1; the third also resolves the
// references and returns true. A model counts as part of its one entry, however many nodes it has.
bool SceneBuilder::build(size_t objectBudget) {
    if (!parsed_ || failed()) return false;
    // Keeps later calls from resolving the references a second time.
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
        // "Horses/horse0" splits into root "Horses" and rest "horse0". "Camera" has no slash, so
        // the rest is empty and child("") returns the root itself.
        impl.reader.resolveReferences([&impl](std::string_view path) -> SceneObject* {
            const size_t slash = path.find('/');
            const std::string_view rootName = path.substr(0, slash);
            const std::string_view rest =
                slash == std::string_view::npos ? "" : path.substr(slash + 1);
            for (SceneObject* root : impl.roots) {
                if (root->name() != rootName) continue;
                // Root names may repeat: if this root lacks the rest of the path, the search goes
                // on to the next one of that name.
                if (SceneObject* found = root->child(rest)) return found;
            }
            return nullptr;
        });
    } catch (const SceneDataError& e) {
        fail(e.what());
        return false;
    } catch (const Json::exception& e) {
        // The JSON library's own errors do not know the scene object, so the reader's current
        // location is put in front.
        fail(impl.reader.location() + ": " + e.what());
        return false;
    }
    complete_ = true;
    return true;
}

// With 5 of 10 entries built this gives 0.2 + 0.8 * 0.5 = 0.6.
float SceneBuilder::progress() const {
    if (complete_) return 1.0f;
    if (!parsed_) return 0.0f;
    const size_t total = impl_->pending.size();
    // An empty list counts as fully built, which also avoids dividing by zero.
    const float built =
        total == 0 ? 1.0f : static_cast<float>(impl_->next) / static_cast<float>(total);
    return kParseShare + (1.0f - kParseShare) * built;
}

// Before completion only the name and build index are filled in. Afterwards ownership moves to the
// caller, and the root pointers stay valid because moving the owning pointers leaves the objects
// where they are.
StagedScene SceneBuilder::take() {
    StagedScene staged;
    staged.name = sceneName_;
    staged.buildIndex = buildIndex_;
    if (!complete_) return staged;
    staged.objects = std::move(impl_->objects);
    staged.roots = std::move(impl_->roots);
    return staged;
}

}  // namespace engine
