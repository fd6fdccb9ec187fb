#pragma once
// The world: every live scene object, the lifecycle of their components, the frame loop, game
// time, the shared random generator, the log and the scenes.
//
// One frame, top to bottom (runFrame):
//   1. the ad network's reports posted since the last frame reach their subscribers (on frames,
//      not game time: they arrive while the time scale is 0); then systems read input;
//   2. pending before-first-frame steps run;
//   3. while the accumulated game time covers a fixed step of 0.02 s (at most
//      GameClock::kMaxPhysicsStepsPerFrame per frame): every-physics-step handlers, then each
//      system's physics step, which delivers trigger reports;
//   4. every-frame handlers;
//   5. timed routines whose wait has elapsed resume; due delayed calls run;
//   6. systems advance tweens, navigation agents and animation by the frame's game time;
//   7. systems render;
//   8. objects and components marked for destruction are destroyed, and a requested scene
//      switch happens.
// Handlers are called over a snapshot of the live components, so a handler may add, enable,
// disable or destroy components and objects without disturbing the walk.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/BuildSettings.h"
#include "engine/core/GameClock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Collider;
class ComponentRegistry;
class FrameSystem;
class SceneSwitcher;
class AsyncSceneLoad;
struct StagedScene;

class World {
public:
    World(BuildSettings settings, const ComponentRegistry& registry, uint64_t seed = 5489u);
    // Destroys every object (disabled and destroyed moments, no quit moment).
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- time, random, log, settings ---
    GameClock& clock() { return clock_; }
    const GameClock& clock() const { return clock_; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    const BuildSettings& build() const { return settings_; }
    bool isDevelopmentBuild() const { return settings_.development; }
    // Whether frames are drawn: false in a run without a window (the race command, headless
    // tests of the program), where work that only changes how things look can be left out.
    // A world on its own, as tests make them, counts as drawn.
    bool drawsFrames() const { return drawsFrames_; }
    void setDrawsFrames(bool draws) { drawsFrames_ = draws; }
    const ComponentRegistry& registry() const { return registry_; }
    RoutineScheduler& routines() { return routines_; }

    // --- objects ---
    // A new active object in the active scene (or under `parent`).
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // An object by its path from a scene root ("Canvas/Panel/Button"): the active scene first,
    // then the objects kept across loads. Null when there is none.
    SceneObject* findObject(std::string_view path) const;
    // Active objects with this tag, in hierarchy order.
    std::vector<SceneObject*> findObjectsWithTag(std::string_view tag) const;
    // The first active T in hierarchy order over all loaded scenes.
    template <class T>
    T* findComponent() const {
        T* found = nullptr;
        forEachRoot([&found](SceneObject& root) {
            if (!found) found = root.findInDescendant<T>();
        });
        return found;
    }
    void forEachRoot(const std::function<void(SceneObject&)>& visit) const;
    size_t objectCount() const { return objects_.size(); }
    // Changes whenever an object or a component joins or leaves the world, or an object moves in
    // the hierarchy: a system that keeps pointers to components found by a walk walks again
    // when it has changed (a component is freed only after a change).
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    void noteHierarchyChanged() { ++hierarchyVersion_; }

    // --- scenes ---
    // The scene that new objects join; empty before the first load.
    Scene* activeScene() const { return activeScene_.get(); }
    Scene& keptScene() { return *keptScene_; }
    // Requests a switch at the end of the current frame. Unknown names and indices are logged as
    // errors and leave the current scene in place.
    void loadScene(std::string_view name);
    void loadScene(int buildIndex);
    // Starts building a scene over the next frames; it replaces the current scene at the end of
    // the frame in which it is ready (and allowed to activate).
    std::shared_ptr<AsyncSceneLoad> loadSceneAsync(std::string_view name);
    // Loads a scene at once, outside a frame (start-up, tests). Returns false, logging the error,
    // when the scene cannot be loaded; the current scene then stays.
    bool loadSceneNow(std::string_view name);
    bool loadSceneNow(int buildIndex);
    // Called with a scene's name when it replaces the active scene, before any of its components
    // comes to life (a replay fixes the random seed and the clock there).
    void addSceneStartListener(std::function<void(const std::string&)> listener) {
        sceneStartListeners_.push_back(std::move(listener));
    }
    // How many objects a load spread over frames builds per frame (64 by default).
    void setSceneObjectsPerFrame(size_t count);

    // A fresh, ever larger stamp for a changed transform.
    uint64_t nextTransformStamp() { return ++transformStamp_; }

    // --- the frame ---
    void addSystem(FrameSystem& system) { systems_.push_back(&system); }
    void removeSystem(FrameSystem& system);
    void runFrame(float realSeconds);
    bool insideFrame() const { return insideFrame_; }
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // The application-quits moment for every live component, then everything is destroyed.
    void quit();
    // The focus-lost moment for every live component (the window went to the background, was
    // minimised or lost the focus). Called between frames by whatever owns the window.
    void deliverFocusLost();

    // --- services: platform modules the game reaches through the world ---
    template <class T>
    void provide(T& service) {
        services_[std::type_index(typeid(T))] = &service;
    }
    // Takes a service back (it is going away); only the one that was provided is removed.
    template <class T>
    void withdraw(T& service) {
        auto it = services_.find(std::type_index(typeid(T)));
        if (it != services_.end() && it->second == &service) services_.erase(it);
    }
    template <class T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // --- lifecycle, used by SceneObject and Component ---
    void attach(SceneObject& object, std::unique_ptr<Component> component);
    void objectActivationChanged(SceneObject& object, bool wasActiveInHierarchy);
    void componentEnabledChanged(Component& component);
    void markDestroyed(SceneObject& object);
    void markDestroyed(Component& component);
    void keep(SceneObject& root);
    void rootsChanged(SceneObject& object, SceneObject* oldParent);
    // Calls one moment of one component; an exception it throws is logged, never passed on.
    void deliver(Component& component, void (Component::*moment)(), const char* momentName);
    // The trigger-entered moment, for the physics module; skipped for a component that is not
    // live (disabled, inactive or being destroyed). It may come before the component's first
    // frame.
    void deliverTriggerEntered(Component& component, Collider& other);

private:
    friend class SceneSwitcher;

    void bringToLife(SceneObject& object);
    void enableLive(Component& component);
    void disableLive(Component& component);
    void runPendingStarts();
    void runPhysicsSteps();
    void runFrameHandlers();
    void endFrame();
    void destroyMarked();
    void destroyObjectNow(SceneObject& object);
    void destroyComponentNow(Component& component);
    void compactLive();
    std::vector<Component*> liveSnapshot() const;
    // The created components that may still handle `flag`'s moment, in creation order: the
    // frame walks these rather than every component, most of which have no such handler.
    struct HandlerList {
        std::vector<Component*> components;
        bool stale = true;  // a component was created or freed, or found to have no handler
    };
    std::vector<Component*> handlers(HandlerList& list, bool Component::Handles::*flag);
    void noteCreatedChanged() { frameHandlers_.stale = stepHandlers_.stale = true; }
    // Replaces the active scene by a built one: the old scene's objects are destroyed, the new
    // ones come to life in hierarchy order.
    void adopt(StagedScene staged);
    void destroyEverything();

    BuildSettings settings_;
    const ComponentRegistry& registry_;
    Log log_;
    GameClock clock_;
    Random random_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> keptScene_;
    std::vector<Component*> live_;  // created components, in creation order
    HandlerList frameHandlers_;
    HandlerList stepHandlers_;
    uint64_t hierarchyVersion_ = 0;
    bool drawsFrames_ = true;
    std::vector<Component*> pendingStarts_;
    std::vector<SceneObject*> markedObjects_;
    std::vector<Component*> markedComponents_;
    std::vector<FrameSystem*> systems_;
    std::unordered_map<std::type_index, void*> services_;
    std::unique_ptr<SceneSwitcher> switcher_;
    std::vector<std::function<void(const std::string&)>> sceneStartListeners_;
    bool insideFrame_ = false;
    bool quitRequested_ = false;
    bool quitDone_ = false;
    bool liveDirty_ = false;
    uint64_t transformStamp_ = 0;
};

}  // namespace engine
