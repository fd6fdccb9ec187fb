#pragma once
// A component gives a scene object behaviour. The engine calls its moments in this order (the
// frame loop in World.h says when within a frame):
//
//   created             once, when the component comes to life: at scene load if its object is
//                       active then, else at the object's first activation; at once when added
//                       at run time to an active object
//   enabled             each time it is enabled or its object becomes active (right after
//                       created, the first time, if it starts enabled)
//   before first frame  once, before its first every-frame call; for a component that starts
//                       disabled, after its first enabling
//   every frame / every physics step   while enabled and active, after before-first-frame
//   trigger entered     when a collider of its object starts to overlap a trigger, or another
//                       collider starts to overlap a trigger of its object
//   disabled            when disabled or its object is deactivated, if it had been enabled
//   destroyed           once, at the end of the frame in which it or its object was destroyed,
//                       if it had been created
//   focus lost          each time the application goes to the background, is minimised or
//                       loses the keyboard focus, while live (a chance to pause or save)
//   application quits   once, on a normal quit, before everything is destroyed
//
// Deactivating its object stops the component's timed routines and delayed calls; disabling the
// component alone does not.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/core/Routine.h"
#include "engine/core/Weak.h"

namespace engine {

class Collider;
class ComponentType;
class SceneObject;
class Transform;
class World;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *owner_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an active object, and created.
    bool isActiveAndEnabled() const { return live_; }
    bool created() const { return created_; }
    bool destroying() const { return destroying_; }
    // Removes this component at the end of the frame.
    void destroy();

    // The registered type name, or the C++ name for a type that is not registered.
    std::string typeName() const;

    // Starts a timed routine owned by this component: it runs at once up to its first wait and
    // ends with the component or when the object is deactivated. Returns its handle.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();
    // Calls `action` after `seconds` of game time, unless the component ends first.
    RoutineHandle callAfter(float seconds, std::function<void()> action);

    const LifeToken& lifeToken() const { return life_; }

    // False when the component has no trigger handler of its own (known from its type when it
    // was made by ComponentMaker, else once a report reached the default one): the physics may
    // then leave out the overlap work for pairs only it would hear of.
    bool handlesTriggerReports() const { return handles_.triggerReports; }

protected:
    virtual void onCreated() {}
    virtual void onEnabled() {}
    virtual void onBeforeFirstFrame() {}
    // The defaults mark the component as having no such handler, so the frame stops calling it;
    // an override must therefore not call these.
    virtual void onFrame() { handles_.frames = false; }
    virtual void onPhysicsStep() { handles_.physicsSteps = false; }
    virtual void onTriggerEntered(Collider& /*other*/) { handles_.triggerReports = false; }
    virtual void onDisabled() {}
    virtual void onDestroyed() {}
    virtual void onFocusLost() {}
    virtual void onQuit() {}

private:
    friend class World;
    friend class SceneObject;
    friend class SceneBuilder;
    friend class ComponentMaker;

    SceneObject* owner_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;  // the component's own switch
    bool created_ = false;
    bool live_ = false;     // enabled moment delivered and not yet taken back
    bool started_ = false;  // before-first-frame delivered
    bool startQueued_ = false;
    bool destroying_ = false;
    bool dead_ = false;  // its destroyed moment has run; freed at the end of the frame
    bool hasRoutines_ = false;
    struct Handles {
        bool frames = true;
        bool physicsSteps = true;
        bool triggerReports = true;
    } handles_;
    LifeToken life_;
};

// `component` as a T, or null. A final T is told by the exact type alone, at a fraction of the
// cost of a dynamic_cast: the interface looks its canvases, groups and rects up level by level,
// many times a frame.
template <class T>
T* componentAs(Component* component) {
    if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
        return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}

// Makes components for the engine's own ways of adding one (SceneObject::add, the types a scene
// names), and tells from the type whether the component has a trigger handler of its own.
class ComponentMaker {
public:
    template <class T, class... Args>
    static std::unique_ptr<T> make(Args&&... args) {
        auto made = std::make_unique<T>(std::forward<Args>(args)...);
        static_cast<Component&>(*made).handles_.triggerReports = hasOwnTriggerHandler<T>();
        return made;
    }

private:
    template <class T>
    static constexpr bool hasOwnTriggerHandler() {
        // Only Component's own handler can be named from here through T; an override that is
        // out of reach is an override all the same.
        if constexpr (requires { &T::onTriggerEntered; }) {
            return !std::is_same_v<decltype(&T::onTriggerEntered), void (Component::*)(Collider&)>;
        } else {
            return true;
        }
    }
};

}  // namespace engine
