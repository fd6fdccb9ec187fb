#pragma once
// The component types a scene file may name, each with its designer fields listed once.
//
//   class Spinner : public engine::Component {
//   public:
//       float speed = 90.0f;
//       static void describe(engine::Fields<Spinner>& f) { f.field("speed", &Spinner::speed); }
//   };
//   registry.add<Spinner>("Spinner");
//
// The scene loader, the scene checker and the tests share one registry.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"

namespace engine {

// The readable C++ name of a type, for messages about types that are not registered.
std::string cppTypeName(const std::type_info& type);

class ComponentType {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using FieldsReader = std::function<void(Component&, const DataNode&, FieldReader&)>;
    // An operation scene bindings may call on a component of this type.
    struct Action {
        std::string name;
        ArgumentKind argument;
        std::function<void(Component&, const ActionArgument&)> call;
    };

    ComponentType(std::string name, std::type_index type, Factory create, FieldsReader readFields,
                  std::vector<std::string> fieldNames, std::vector<Action> actions)
        : name_(std::move(name)),
          type_(type),
          create_(std::move(create)),
          readFields_(std::move(readFields)),
          fieldNames_(std::move(fieldNames)),
          actions_(std::move(actions)) {}

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    // Whether `component` is of exactly this type (not of a type derived from it).
    bool isTypeOf(const Component& component) const {
        return std::type_index(typeid(component)) == type_;
    }
    std::unique_ptr<Component> create() const { return create_(); }
    void readFields(Component& target, const DataNode& fields, FieldReader& reader) const {
        readFields_(target, fields, reader);
    }
    const std::vector<std::string>& fieldNames() const { return fieldNames_; }
    const Action* findAction(std::string_view name) const;

private:
    std::string name_;
    std::type_index type_;
    Factory create_;
    FieldsReader readFields_;
    std::vector<std::string> fieldNames_;
    std::vector<Action> actions_;
};

class ComponentRegistry {
public:
    // Registers T under `name`; T's designer fields and actions come from T::describe, when it
    // has one.
    template <class T>
    ComponentRegistry& add(std::string name) {
        std::vector<std::string> names;
        std::vector<ComponentType::Action> actions;
        ComponentType::FieldsReader read;
        if constexpr (Described<T>) {
            for (const auto& entry : fieldsOf<T>().entries()) names.push_back(entry.name);
            for (const auto& action : fieldsOf<T>().actions()) {
                actions.push_back(
                    {action.name, action.argument,
                     [call = action.call](Component& target, const ActionArgument& argument) {
                         call(static_cast<T&>(target), argument);
                     }});
            }
            read = [](Component& target, const DataNode& fields, FieldReader& reader) {
                fieldsOf<T>().readRecord(fields, static_cast<T&>(target), reader);
            };
        } else {
            read = [](Component&, const DataNode& fields, FieldReader& reader) {
                // A type without designer fields accepts only an empty field list.
                fields.forEachMember([&reader](std::string_view field, DataNode) {
                    FieldReader::Scope scope(reader, std::string(field));
                    reader.fail("unknown field");
                });
            };
        }
        insert(std::make_unique<ComponentType>(
            std::move(name), std::type_index(typeid(T)), [] { return ComponentMaker::make<T>(); },
            std::move(read), std::move(names), std::move(actions)));
        return *this;
    }

    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index type) const;
    std::vector<std::string> names() const;

private:
    void insert(std::unique_ptr<ComponentType> type);
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
    std::unordered_map<std::type_index, const ComponentType*> byType_;
};

template <class T>
requires std::derived_from<T, Component>
void FieldCodec<T*>::read(const DataNode& v, T*& out, FieldReader& r) {
    out = nullptr;
    if (v.kind() == DataNode::Kind::Null) return;
    r.expect(v, DataNode::Kind::Text);
    r.deferReference(
        std::string(v.asText()), [&out](SceneObject* o) { out = o->find<T>(); },
        [](SceneObject* o) {
            return o->find<T>() ? std::string() : "has no component of the expected type";
        });
}

}  // namespace engine
