#pragma once
// A reference to a scene object or component that knows when its target is gone. Routines,
// delayed calls and single instances hold these so that an object destroyed by a scene unload
// reads as empty instead of dangling.

#include <memory>

namespace engine {

// The token every scene object and component carries; weak references watch it.
class LifeToken {
public:
    LifeToken() : token_(std::make_shared<char>(0)) {}
    std::weak_ptr<void> watch() const { return token_; }

private:
    std::shared_ptr<void> token_;
};

template <class T>
class Weak {
public:
    Weak() = default;
    // T must expose lifeToken(), as SceneObject and Component do.
    Weak(T* target)
        : target_(target), watch_(target ? target->lifeToken().watch() : std::weak_ptr<void>{}) {}

    T* get() const { return watch_.expired() ? nullptr : target_; }
    // The target unless it is gone or already marked for destruction (it goes at the frame's
    // end): what a dialog or an ad on screen asks of its own root.
    T* live() const {
        T* target = get();
        return target && !target->destroying() ? target : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* target_ = nullptr;
    std::weak_ptr<void> watch_;
};

}  // namespace engine
