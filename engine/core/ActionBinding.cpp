/*
 * Reads bindings from scene data and later calls the actions they name. Reading happens in two
 * stages: the shape of the record is checked at once, while target, component, action and argument
 * are handed to deferReference as two callbacks, one that fills the binding and one that checks
 * it. Both use the same lookup and conversion, so filling can rely on what the check established.
 * At run time invoke() goes through a weak target and turns exceptions into log entries.
 */
#include "engine/core/ActionBinding.h"

#include <optional>

#include "engine/core/World.h"

namespace engine {

// `action` is kept as a plain pointer, so it has to outlive the binding.
ActionBinding::ActionBinding(Component& target, const ComponentType::Action& action,
                             ActionArgument argument)
    : target_(&target), action_(&action), argument_(std::move(argument)) {}

void ActionBinding::invoke() const {
    Component* target = target_.get();
    // A component being destroyed may still be reachable through the weak pointer, so it is turned
    // away separately.
    if (!target || !action_ || target->destroying()) return;
    try {
        action_->call(*target, argument_);
    } catch (const std::exception& e) {
        // Logged rather than passed on, so in invokeAll the bindings after a failing one still
        // run.
        target->world().log().error(describe() + " failed: " + e.what());
    }
}

std::string ActionBinding::describe() const {
    Component* target = target_.get();
    if (!target || !action_) return "an unbound action";
    return target->typeName() + "." + action_->name + " on '" + target->object().path() + "'";
}

void invokeAll(const std::vector<ActionBinding>& bindings) {
    // A copy: an action may change the list it was called from (a scene switch, a destroy).
    const std::vector<ActionBinding> calls = bindings;
    // Each target is looked up only when its turn comes, so an object destroyed by an earlier
    // action of the list is skipped.
    for (const ActionBinding& binding : calls) binding.invoke();
}

namespace {

// The written argument, converted to the kind the action takes; false when it cannot be.
bool convertArgument(const DataNode* written, ArgumentKind kind, ActionArgument& out) {
    // Leaving the argument out is right only for an action that takes none; the reverse, an
    // argument given to such an action, is refused in the switch.
    if (!written) {
        out = std::monostate{};
        return kind == ArgumentKind::None;
    }
    switch (kind) {
        case ArgumentKind::None:
            return false;
        case ArgumentKind::Float:
            if (!written->isNumber()) return false;
            out = static_cast<float>(written->asNumber());
            return true;
        case ArgumentKind::Integer: {
            if (written->kind() != DataNode::Kind::Integer) return false;
            const int64_t value = written->asInteger();
            // Scene integers have 64 bits: 2147483648 is one above INT32_MAX and is refused
            // instead of being cut down.
            if (value < INT32_MIN || value > INT32_MAX) return false;
            out = static_cast<int32_t>(value);
            return true;
        }
        case ArgumentKind::Text:
            if (written->kind() != DataNode::Kind::Text) return false;
            out = std::string(written->asText());
            return true;
        case ArgumentKind::Bool:
            if (written->kind() != DataNode::Kind::Bool) return false;
            out = written->asBool();
            return true;
    }
    return false;
}

std::string requiredText(const DataNode& record, const char* key, FieldReader& r) {
    auto value = record.member(key);
    FieldReader::Scope scope(r, key);
    // The dereference below relies on fail() not returning.
    if (!value) r.fail("a binding needs \"" + std::string(key) + "\"");
    std::string text;
    FieldCodec<std::string>::read(*value, text, r);
    return text;
}

}  // namespace

namespace {
Component* componentOfType(SceneObject& object, const ComponentType& type) {
    // The first match in the object's component order wins when several fit.
    for (const auto& c : object.components()) {
        if (type.isTypeOf(*c)) return c.get();
    }
    return nullptr;
}
}  // namespace

void FieldCodec<ActionBinding>::read(const DataNode& v, ActionBinding& out, FieldReader& r) {
    r.expect(v, DataNode::Kind::Record);
    // A misspelled optional key such as "arguments" would otherwise pass as a missing argument.
    v.forEachMember([&r](std::string_view key, DataNode) {
        if (key != "target" && key != "component" && key != "action" && key != "argument") {
            FieldReader::Scope scope(r, std::string(key));
            r.fail("unknown binding entry");
        }
    });
    const std::string path = requiredText(v, "target", r);
    const std::string component = requiredText(v, "component", r);
    const std::string action = requiredText(v, "action", r);
    // The argument is converted once the action, and so the kind it takes, is known.
    const std::optional<DataNode> written = v.member("argument");
    r.deferReference(
        path,
        [&out, component, action, written](SceneObject* object) {
            // Neither lookup is tested for null here, nor is the conversion's result: the second
            // callback must have returned an empty text first.
            const ComponentType& type = *object->world().registry().find(component);
            out.target_ = componentOfType(*object, type);
            out.action_ = type.findAction(action);
            convertArgument(written ? &*written : nullptr, out.action_->argument, out.argument_);
        },
        [component, action, written](SceneObject* object) -> std::string {
            const ComponentType* type = object->world().registry().find(component);
            if (!type) return "is bound to the unknown component type '" + component + "'";
            if (!componentOfType(*object, *type)) return "has no " + component;
            const ComponentType::Action* found = type->findAction(action);
            if (!found) return "has no action " + component + "." + action;
            ActionArgument converted;
            if (!convertArgument(written ? &*written : nullptr, found->argument, converted)) {
                return "takes " + std::string(argumentKindName(found->argument)) + " for " +
                       component + "." + action;
            }
            return {};
        });
}

}  // namespace engine
