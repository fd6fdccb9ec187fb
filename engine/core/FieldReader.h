#pragma once
// Reads designer-set field values from scene data into C++ members, and refuses what does not
// fit with an error that names the file, the object path, the component and the field.
//
// Supported field types: bool, int32_t, float, std::string, enums (as integers), Vec2, Vec3, Quat
// (as Euler angles), Color, std::vector of any of these, records (a type with a static
// describe(Fields<T>&)), and references resolved after the whole scene is built:
// SceneObject* and Transform* (a path from the scene root, or null), and pointers to components
// (the path of the object that carries one).

#include <concepts>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/ActionArgument.h"
#include "engine/core/SceneData.h"
#include "engine/math/Math.h"

namespace engine {

class Component;
class SceneObject;
class Transform;

// Raised while reading a scene; the loader turns it into an error result. Never leaves the
// loader.
class SceneDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FieldReader {
public:
    // Looks up an object by its path from the scene root; null when there is none.
    using ObjectLookup = std::function<SceneObject*(std::string_view)>;

    void setFile(std::string file) { file_ = std::move(file); }
    void setObject(std::string path) { object_ = std::move(path); }
    void setComponent(std::string type) { component_ = std::move(type); }
    void clearComponent() { component_.clear(); }

    // Where reading stands, for messages: file, object, component, field.
    std::string location() const;
    [[noreturn]] void fail(std::string_view problem) const;
    void expect(const DataNode& value, DataNode::Kind kind) const;

    // Names the field (or list element) being read while it lives.
    class Scope {
    public:
        Scope(FieldReader& reader, std::string segment);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FieldReader& reader_;
        size_t previousLength_;
    };

    // References are resolved once every object of the scene exists. `check`, when given, says
    // what is wrong with the object found (an empty text when it will do).
    void deferReference(std::string path, std::function<void(SceneObject*)> assign,
                        std::function<std::string(SceneObject*)> check = {});
    void resolveReferences(const ObjectLookup& lookup);

private:
    struct Pending {
        std::string path;
        std::string location;
        std::function<void(SceneObject*)> assign;
        std::function<std::string(SceneObject*)> check;
    };
    std::string file_;
    std::string object_;
    std::string component_;
    std::string field_;
    std::vector<Pending> pending_;
};

template <class T>
class Fields;

template <class T>
concept Described = requires(Fields<T>& fields) {
    T::describe(fields);
};

template <class T>
struct FieldCodec;

// The designer fields of a component or record type, listed once in T::describe.
template <class T>
class Fields {
public:
    struct Entry {
        std::string name;
        std::function<void(T&, const DataNode&, FieldReader&)> read;
    };

    template <class V>
    Fields& field(std::string name, V T::*member) {
        entries_.push_back(
            {std::move(name), [member](T& target, const DataNode& value, FieldReader& reader) {
                 FieldCodec<V>::read(value, target.*member, reader);
             }});
        return *this;
    }

    const std::vector<Entry>& entries() const { return entries_; }

    // An operation that scene bindings (a button's click, press or release) may call, without an
    // argument or with a float, int32_t, enumeration, bool or text argument.
    struct Action {
        std::string name;
        ArgumentKind argument;
        std::function<void(T&, const ActionArgument&)> call;
    };

    Fields& action(std::string name, void (T::*method)()) {
        actions_.push_back({std::move(name), ArgumentKind::None,
                            [method](T& target, const ActionArgument&) { (target.*method)(); }});
        return *this;
    }
    // An enumeration argument is written as its integer, as enum fields are.
    template <class A>
    Fields& action(std::string name, void (T::*method)(A)) {
        using Value = std::remove_cvref_t<A>;
        if constexpr (std::is_enum_v<Value>) {
            static_assert(std::is_same_v<std::underlying_type_t<Value>, int32_t>,
                          "an enumeration argument is an int32_t underneath");
            actions_.push_back({std::move(name), ArgumentKind::Integer,
                                [method](T& target, const ActionArgument& argument) {
                                    (target.*
                                     method)(static_cast<Value>(std::get<int32_t>(argument)));
                                }});
        } else {
            static_assert(std::is_same_v<Value, float> || std::is_same_v<Value, int32_t> ||
                              std::is_same_v<Value, bool> || std::is_same_v<Value, std::string>,
                          "actions take no argument, or a float, int32_t, enum, bool or text");
            actions_.push_back({std::move(name), argumentKindOf<Value>(),
                                [method](T& target, const ActionArgument& argument) {
                                    (target.*method)(std::get<Value>(argument));
                                }});
        }
        return *this;
    }
    const std::vector<Action>& actions() const { return actions_; }

    // Reads a record of field values into `target`; unknown names are refused.
    void readRecord(const DataNode& record, T& target, FieldReader& reader) const {
        reader.expect(record, DataNode::Kind::Record);
        record.forEachMember([&](std::string_view name, DataNode value) {
            const Entry* entry = find(name);
            FieldReader::Scope scope(reader, std::string(name));
            if (!entry) reader.fail("unknown field");
            entry->read(target, value, reader);
        });
    }

private:
    const Entry* find(std::string_view name) const {
        for (const auto& e : entries_) {
            if (e.name == name) return &e;
        }
        return nullptr;
    }
    std::vector<Entry> entries_;
    std::vector<Action> actions_;
};

template <class T>
const Fields<T>& fieldsOf() {
    // Built once; the table is constant afterwards.
    static const Fields<T> table = [] {
        Fields<T> fields;
        T::describe(fields);
        return fields;
    }();
    return table;
}

// --- codecs ---

template <>
struct FieldCodec<bool> {
    static void read(const DataNode& v, bool& out, FieldReader& r) {
        r.expect(v, DataNode::Kind::Bool);
        out = v.asBool();
    }
};

template <>
struct FieldCodec<int32_t> {
    static void read(const DataNode& v, int32_t& out, FieldReader& r);
};

template <>
struct FieldCodec<float> {
    static void read(const DataNode& v, float& out, FieldReader& r);
};

template <>
struct FieldCodec<std::string> {
    static void read(const DataNode& v, std::string& out, FieldReader& r) {
        r.expect(v, DataNode::Kind::Text);
        out = std::string(v.asText());
    }
};

template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
    static void read(const DataNode& v, E& out, FieldReader& r) {
        int32_t raw = 0;
        FieldCodec<int32_t>::read(v, raw, r);
        out = static_cast<E>(raw);
    }
};

template <>
struct FieldCodec<Vec2> {
    static void read(const DataNode& v, Vec2& out, FieldReader& r);
};

template <>
struct FieldCodec<Vec3> {
    static void read(const DataNode& v, Vec3& out, FieldReader& r);
};

// Written as Euler angles in degrees, the way designers think of orientations.
template <>
struct FieldCodec<Quat> {
    static void read(const DataNode& v, Quat& out, FieldReader& r);
};

template <>
struct FieldCodec<Color> {
    static void read(const DataNode& v, Color& out, FieldReader& r);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(const DataNode& v, std::vector<T>& out, FieldReader& r) {
        r.expect(v, DataNode::Kind::List);
        // Sized first: deferred references point into the elements.
        out.assign(v.size(), T{});
        for (size_t i = 0; i < v.size(); ++i) {
            FieldReader::Scope scope(r, "[" + std::to_string(i) + "]");
            FieldCodec<T>::read(v.at(i), out[i], r);
        }
    }
};

template <Described T>
struct FieldCodec<T> {
    static void read(const DataNode& v, T& out, FieldReader& r) {
        fieldsOf<T>().readRecord(v, out, r);
    }
};

template <>
struct FieldCodec<SceneObject*> {
    static void read(const DataNode& v, SceneObject*& out, FieldReader& r);
};

template <>
struct FieldCodec<Transform*> {
    static void read(const DataNode& v, Transform*& out, FieldReader& r);
};

// Finds the first component of type T on an object; defined in ComponentRegistry.h's users.
template <class T>
requires std::derived_from<T, Component>
struct FieldCodec<T*> {
    static void read(const DataNode& v, T*& out, FieldReader& r);
};

}  // namespace engine
