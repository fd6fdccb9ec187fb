#pragma once
// A call that scene data binds to an event, such as a button's click: an action of a component
// on some object, with its argument. In a scene file:
//
//   "onClick": [{"target": "Race", "component": "GameMenuController",
//                "action": "LoadScene", "argument": "menu"}]
//
// The target, the action and the argument's type are checked when the scene loads; a binding
// whose target has since been destroyed does nothing.

#include <string>
#include <vector>

#include "engine/core/ActionArgument.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Weak.h"

namespace engine {

class ActionBinding {
public:
    ActionBinding() = default;
    // A binding made in code (tools, tests); `action` must belong to the target's type.
    ActionBinding(Component& target, const ComponentType::Action& action, ActionArgument argument);

    void invoke() const;
    bool bound() const { return action_ != nullptr; }
    // "GameMenuController.LoadScene on 'Race'", for messages.
    std::string describe() const;

private:
    friend struct FieldCodec<ActionBinding>;
    Weak<Component> target_;
    const ComponentType::Action* action_ = nullptr;
    ActionArgument argument_;
};

// Invokes every binding of a list in order.
void invokeAll(const std::vector<ActionBinding>& bindings);

template <>
struct FieldCodec<ActionBinding> {
    static void read(const DataNode& v, ActionBinding& out, FieldReader& r);
};

}  // namespace engine
