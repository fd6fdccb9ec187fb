/*
 * Owns the scene objects, runs the frame and moves components through created, enabled, started,
 * disabled and destroyed. Objects live in objects_, while scenes, live_ and the pending lists hold
 * plain pointers to them or their components. Destruction therefore has two stages: handlers run
 * and things are flagged dead, then compactLive drops the pointers and frees the memory. Handlers
 * may create, disable or destroy almost anything, which is why loops walk copies and test the
 * flags again before each call. Scene changes arrive through adopt, after the frame's own
 * destruction is finished.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/SceneSwitcher.h"

namespace engine {

World::World(BuildSettings settings, const ComponentRegistry& registry, uint64_t seed)
    : settings_(std::move(settings)),
      registry_(registry),
      random_(seed),
      routines_(clock_, log_),
      keptScene_(std::make_unique<Scene>("kept across loads", -1)),
      switcher_(std::make_unique<SceneSwitcher>(*this)) {}

World::~World() {
    // The switcher goes first, taking the builder of an unfinished load with it, before the
    // world's own objects are destroyed.
    switcher_.reset();
    destroyEverything();
}

// --- objects ---------------------------------------------------------------------------------

SceneObject& World::createObject(std::string name, SceneObject* parent) {
    // Objects may be created before any scene is loaded; this placeholder scene holds them and is
    // replaced by the first load like any other.
    if (!activeScene_) activeScene_ = std::make_unique<Scene>("untitled", -1);
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& object = *owned;
    object.inWorld_ = true;
    objects_.push_back(std::move(owned));
    noteHierarchyChanged();
    object.scene_ = activeScene_.get();
    activeScene_->roots_.push_back(&object);
    // Every new object starts as a root and is then moved. The world pose is not kept, so its
    // default local values apply and it sits at the parent's origin.
    if (parent) object.setParent(parent, false);
    return object;
}

void World::forEachRoot(const std::function<void(SceneObject&)>& visit) const {
    for (const Scene* scene : {activeScene_.get(), keptScene_.get()}) {
        if (!scene) continue;
        // Copied because a visitor may create, destroy or re-parent roots.
        const std::vector<SceneObject*> roots = scene->roots_;
        for (SceneObject* root : roots) visit(*root);
    }
}

SceneObject* World::findObject(std::string_view path) const {
    // "Stable/Horse/Head" splits into the root name "Stable" and the rest "Horse/Head"; without a
    // slash the whole path is the root name. Several roots may share a name, so a root lacking the
    // rest of the path does not end the search. The active scene is tried before the kept one.
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    for (const Scene* scene : {activeScene_.get(), keptScene_.get()}) {
        if (!scene) continue;
        for (SceneObject* root : scene->roots_) {
            if (root->name_ != rootName || root->destroying_) continue;
            if (SceneObject* found = root->child(rest)) return found;
        }
    }
    return nullptr;
}

std::vector<SceneObject*> World::findObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    forEachRoot([&](SceneObject& root) {
        root.forEachDescendant(false, [&](const SceneObject& o) {
            if (o.tag_ == tag && !o.destroying_) found.push_back(const_cast<SceneObject*>(&o));
        });
    });
    return found;
}

// --- lifecycle ---------------------------------------------------------------------------------

namespace {
// Runs one handler; what it throws is logged with the component and the moment, never passed on.
template <class Handler>
void guarded(Log& log, Component& component, const char* momentName, Handler&& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        log.error(component.typeName() + " on '" + component.object().path() + "' failed in " +
                  momentName + ": " + e.what());
    } catch (...) {
        log.error(component.typeName() + " on '" + component.object().path() + "' failed in " +
                  momentName);
    }
}
}  // namespace

void World::deliver(Component& component, void (Component::*moment)(), const char* momentName) {
    guarded(log_, component, momentName, [&] { (component.*moment)(); });
}

void World::deliverTriggerEntered(Component& component, Collider& other) {
    // Checked at delivery, since an earlier handler may have disabled or destroyed the component.
    // started_ is not required, so a trigger can arrive before the component's first-frame moment.
    if (!component.live_ || component.destroying_) return;
    guarded(log_, component, "trigger entered", [&] { component.onTriggerEntered(other); });
}

void World::attach(SceneObject& object, std::unique_ptr<Component> component) {
    Component& added = *component;
    added.owner_ = &object;
    // typeid on the reference gives the dynamic type, so the registry is asked for the derived
    // class and not for Component.
    added.type_ = registry_.find(std::type_index(typeid(added)));
    object.components_.push_back(std::move(component));
    noteHierarchyChanged();
    // A component on an inactive object, or in a scene still being built, is only stored here;
    // bringToLife creates it later.
    if (!object.inWorld_ || object.destroying_ || !object.activeInHierarchy()) return;
    added.created_ = true;
    live_.push_back(&added);
    noteCreatedChanged();
    deliver(added, &Component::onCreated, "created");
    // The created handler may already have caused the component to be enabled, or deactivated the
    // object, so both are tested afresh.
    if (added.enabled_ && !added.live_ && object.activeInHierarchy()) enableLive(added);
}

void World::enableLive(Component& component) {
    component.live_ = true;
    // startQueued_ keeps a component that is disabled and enabled again before its start from
    // being queued twice. Queuing happens before the enabled handler, which may itself disable the
    // component; runPendingStarts then passes over it.
    if (!component.started_ && !component.startQueued_) {
        component.startQueued_ = true;
        pendingStarts_.push_back(&component);
    }
    deliver(component, &Component::onEnabled, "enabled");
}

void World::disableLive(Component& component) {
    // Cleared before the handler runs, so a nested attempt to disable the component finds nothing
    // left to do.
    component.live_ = false;
    deliver(component, &Component::onDisabled, "disabled");
}

void World::bringToLife(SceneObject& object) {
    // Safe to repeat on a subtree that is partly alive: created_ and live_ make each component
    // skip the moments it has already had. An object's own components come before its children.
    if (object.destroying_ || !object.activeInHierarchy()) return;
    std::vector<Component*> components;
    // A handler may add components and reallocate the original list; attach brings such additions
    // to life itself.
    for (const auto& c : object.components_) components.push_back(c.get());
    for (Component* c : components) {
        // A handler may deactivate or destroy the object halfway; the rest then waits.
        if (object.destroying_ || !object.activeInHierarchy()) return;
        if (c->destroying_) continue;
        if (!c->created_) {
            c->created_ = true;
            live_.push_back(c);
            noteCreatedChanged();
            deliver(*c, &Component::onCreated, "created");
        }
        if (c->enabled_ && !c->live_ && !object.destroying_ && object.activeInHierarchy()) {
            enableLive(*c);
        }
    }
    const std::vector<SceneObject*> children = object.children_;
    for (SceneObject* child : children) {
        // A child that a handler moved to another parent is no longer this walk's concern.
        if (child->parent_ == &object) bringToLife(*child);
    }
}

void World::objectActivationChanged(SceneObject& object, bool wasActiveInHierarchy) {
    const bool now = object.activeInHierarchy();
    // Switching a child on under an inactive parent leaves both values false, so no handler runs
    // until the parent is activated.
    if (now == wasActiveInHierarchy || object.dead_) return;
    if (now) {
        bringToLife(object);
        return;
    }
    // Inactive objects must be included: the object just switched off has activeSelf_ false, and a
    // walk that skips inactive ones would stop right there.
    object.forEachDescendant(true, [this](const SceneObject& o) {
        for (const auto& c : o.components_) {
            // Deactivating an object ends the routines of its disabled components too, whereas
            // disabling a single component leaves its routines running.
            c->stopAllRoutines();
            if (c->live_) disableLive(*c);
        }
    });
}

void World::componentEnabledChanged(Component& component) {
    SceneObject& object = component.object();
    // Before creation the switch is merely remembered in enabled_; attach and bringToLife read it
    // when the component is created.
    if (!component.created_ || !object.inWorld_ || component.destroying_ ||
        !object.activeInHierarchy()) {
        return;
    }
    if (component.enabled_ && !component.live_) {
        enableLive(component);
    } else if (!component.enabled_ && component.live_) {
        disableLive(component);
    }
}

void World::markDestroyed(SceneObject& object) {
    object.forEachDescendant(true, [](const SceneObject& o) {
        auto& mutableObject = const_cast<SceneObject&>(o);
        mutableObject.destroying_ = true;
        for (const auto& c : mutableObject.components_) c->destroying_ = true;
    });
    // The whole subtree is flagged at once, so searches skip it from now on, but only its top is
    // listed because destroyObjectNow walks down by itself.
    markedObjects_.push_back(&object);
}

void World::markDestroyed(Component& component) {
    component.destroying_ = true;
    markedComponents_.push_back(&component);
}

void World::keep(SceneObject& root) {
    // Moving the root between the two lists is what saves it, since adopt destroys just the roots
    // of the active scene. The early return keeps a second call from listing it twice.
    if (root.scene_ == keptScene_.get()) return;
    if (root.scene_) std::erase(root.scene_->roots_, &root);
    root.scene_ = keptScene_.get();
    keptScene_->roots_.push_back(&root);
    noteHierarchyChanged();
}

// --- the frame ---------------------------------------------------------------------------------

std::vector<Component*> World::liveSnapshot() const {
    return live_;
}

std::vector<Component*> World::handlers(HandlerList& list, bool Component::Handles::*flag) {
    if (list.stale) {
        list.components.clear();
        // live_ holds all created components, including disabled ones, so the callers still test
        // liveness before each delivery. The list is rebuilt only when stale and follows creation
        // order.
        for (Component* c : live_) {
            if (c->handles_.*flag) list.components.push_back(c);
        }
        list.stale = false;
    }
    return list.components;  // a copy: a handler may create or free components
}

void World::runPendingStarts() {
    // Taking the whole queue means that a component enabled by one of these handlers waits for the
    // next frame, and the vector being walked does not grow.
    std::vector<Component*> due = std::exchange(pendingStarts_, {});
    for (Component* c : due) {
        // Reset before the checks below, so that a component skipped for being disabled can be
        // queued again by enableLive.
        c->startQueued_ = false;
        if (c->destroying_ || c->started_) continue;
        // One that was disabled again before its turn starts at its next enabling.
        if (!c->live_) continue;
        c->started_ = true;
        deliver(*c, &Component::onBeforeFirstFrame, "before first frame");
    }
}

void World::runPhysicsSteps() {
    // A frame may contain no step, one or several, as the clock decides. In each step the
    // components run before the systems.
    while (clock_.takePhysicsStep()) {
        clock_.setInsidePhysicsStep(true);
        for (Component* c : handlers(stepHandlers_, &Component::Handles::physicsSteps)) {
            // A component created since runPendingStarts has not started yet, so its first step
            // comes in a later frame.
            if (c->live_ && c->started_ && !c->destroying_ && c->handles_.physicsSteps) {
                deliver(*c, &Component::onPhysicsStep, "physics step");
                if (!c->handles_.physicsSteps) stepHandlers_.stale = true;
            }
        }
        for (FrameSystem* system : systems_) system->physicsStep(GameClock::kPhysicsStep);
        clock_.setInsidePhysicsStep(false);
    }
}

void World::runFrameHandlers() {
    for (Component* c : handlers(frameHandlers_, &Component::Handles::frames)) {
        if (c->live_ && c->started_ && !c->destroying_ && c->handles_.frames) {
            deliver(*c, &Component::onFrame, "frame");
            if (!c->handles_.frames) frameHandlers_.stale = true;
        }
    }
}

void World::runFrame(float realSeconds) {
    insideFrame_ = true;
    clock_.beginFrame(realSeconds);
    for (FrameSystem* system : systems_) system->beginFrame();
    // Starts come before steps and frame handlers, so a component's first-frame moment precedes
    // both. Routines resume after the frame handlers, and systems render once all of these have
    // run.
    runPendingStarts();
    runPhysicsSteps();
    runFrameHandlers();
    routines_.resumeDue();
    for (FrameSystem* system : systems_) system->advance(clock_.deltaTime());
    for (FrameSystem* system : systems_) system->render();
    endFrame();
}

void World::endFrame() {
    destroyMarked();
    // Must be cleared before the switcher runs: loadNow would otherwise take the requested load
    // for one made inside a frame and postpone it again, frame after frame.
    insideFrame_ = false;
    switcher_->endOfFrame();
}

void World::removeSystem(FrameSystem& system) {
    std::erase(systems_, &system);
}

// --- destruction -------------------------------------------------------------------------------

void World::destroyComponentNow(Component& c) {
    c.destroying_ = true;
    c.stopAllRoutines();
    if (c.live_) disableLive(c);
    // A component whose object was never active has had no created moment, so it gets no destroyed
    // one either. The memory stays until compactLive, which keeps pointers held by running loops
    // readable.
    if (c.created_) deliver(c, &Component::onDestroyed, "destroyed");
    c.dead_ = true;
    liveDirty_ = true;
}

void World::destroyObjectNow(SceneObject& root) {
    // An object can be marked twice, or marked along with its ancestor; whichever comes later
    // finds it dead already.
    if (root.dead_) return;
    root.forEachDescendant(true, [this](const SceneObject& o) {
        auto& object = const_cast<SceneObject&>(o);
        object.destroying_ = true;
        std::vector<Component*> components;
        // A destroyed handler may still add a component. With destroying_ set, attach only stores
        // it, and it is freed with the object.
        for (const auto& c : object.components_) components.push_back(c.get());
        for (Component* c : components) {
            if (!c->dead_) destroyComponentNow(*c);
        }
        object.dead_ = true;
    });
    // The loops that empty a scene's roots_ rely on this call to take the root out of that list;
    // without it they would not end.
    root.detachFromParent();  // which notes the change
    root.scene_ = nullptr;
}

void World::compactLive() {
    if (!liveDirty_) return;
    auto dead = [](const Component* c) { return c->dead_; };
    // Plain pointers are dropped before their targets are freed, because the test reads dead_
    // through them.
    std::erase_if(live_, dead);
    noteCreatedChanged();
    std::erase_if(pendingStarts_, dead);
    for (auto& object : objects_) {
        if (!object->dead_) {
            std::erase_if(object->components_, [](const auto& c) { return c->dead_; });
        }
    }
    // Objects free their own components.
    std::erase_if(objects_, [](const auto& o) { return o->dead_; });
    noteHierarchyChanged();
    liveDirty_ = false;
}

void World::destroyMarked() {
    // Destroyed handlers may destroy more; keep going until nothing is marked.
    while (!markedObjects_.empty() || !markedComponents_.empty()) {
        // Each list is swapped out before it is walked, so new marks land in a fresh one for the
        // next pass. Objects go first; a marked component that belonged to one of them is then
        // already dead.
        for (SceneObject* object : std::exchange(markedObjects_, {})) destroyObjectNow(*object);
        for (Component* c : std::exchange(markedComponents_, {})) {
            if (!c->dead_) destroyComponentNow(*c);
        }
    }
    compactLive();
}

void World::destroyEverything() {
    for (Scene* scene : {activeScene_.get(), keptScene_.get()}) {
        if (!scene) continue;
        while (!scene->roots_.empty()) destroyObjectNow(*scene->roots_.front());
    }
    destroyMarked();
    // Destroying an object raises this flag only through its components. It is forced here so that
    // objects without any are freed as well.
    liveDirty_ = true;
    compactLive();
}

void World::quit() {
    if (quitDone_) return;
    // Set before the handlers run, so a quit handler that calls quit again returns at once.
    quitDone_ = true;
    for (Component* c : liveSnapshot()) {
        // Disabled components are told too, as long as their object is active; focus loss below
        // reaches only enabled ones.
        if (c->created_ && !c->dead_ && c->object().activeInHierarchy()) {
            deliver(*c, &Component::onQuit, "application quits");
        }
    }
    destroyEverything();
}

void World::deliverFocusLost() {
    for (Component* c : liveSnapshot()) {
        if (c->live_ && !c->destroying_) deliver(*c, &Component::onFocusLost, "focus lost");
    }
}

// --- scenes ------------------------------------------------------------------------------------

void World::adopt(StagedScene staged) {
    if (activeScene_) {
        while (!activeScene_->roots_.empty()) destroyObjectNow(*activeScene_->roots_.front());
        // Marks are worked off before anything is freed, since the lists may still point to
        // objects of the old scene. This also carries out pending destruction among kept objects.
        destroyMarked();
        liveDirty_ = true;
        compactLive();
    }
    activeScene_ = std::make_unique<Scene>(staged.name, staged.buildIndex);
    for (auto& object : staged.objects) {
        // All objects enter the world and all roots join the scene before the first handler runs,
        // so a created handler can find any object of its scene.
        object->inWorld_ = true;
        objects_.push_back(std::move(object));
    }
    for (SceneObject* root : staged.roots) {
        root->scene_ = activeScene_.get();
        activeScene_->roots_.push_back(root);
    }
    noteHierarchyChanged();
    for (const auto& listener : sceneStartListeners_) listener(activeScene_->name());
    // Walks the staged list rather than the scene's own, which changes when a handler keeps, moves
    // or creates a root.
    for (SceneObject* root : staged.roots) bringToLife(*root);
}

void World::loadScene(std::string_view name) {
    // Only recorded; the current scene stays in place until the frame ends.
    switcher_->request(std::string(name));
}

void World::loadScene(int buildIndex) {
    // With three scenes, indices 0 to 2 pass. The size is cast to int so that the comparison stays
    // signed.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(settings_.scenes.size())) {
        log_.error("there is no scene with build index " + std::to_string(buildIndex));
        return;
    }
    switcher_->request(settings_.scenes[static_cast<size_t>(buildIndex)]);
}

std::shared_ptr<AsyncSceneLoad> World::loadSceneAsync(std::string_view name) {
    return switcher_->startAsync(std::string(name));
}

void World::setSceneObjectsPerFrame(size_t count) {
    switcher_->setObjectsPerFrame(count);
}

bool World::loadSceneNow(std::string_view name) {
    // Inside a frame, true means only that the load was accepted for the frame's end; a failure
    // there is logged and not returned.
    return switcher_->loadNow(std::string(name));
}

bool World::loadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(settings_.scenes.size())) {
        log_.error("there is no scene with build index " + std::to_string(buildIndex));
        return false;
    }
    return loadSceneNow(settings_.scenes[static_cast<size_t>(buildIndex)]);
}

}  // namespace engine
