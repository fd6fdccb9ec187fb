#pragma once
// The single instance of a component type that lives for the whole run (the player's progress,
// the ads facade). The first one claimed is kept across scene loads; a later copy destroys its
// own object at creation, leaving the first one untouched.
//
//   static engine::SingleInstance<PlayerData> instance;
//   void onCreated() override { if (instance.claim(*this)) LoadData(); }

#include "engine/core/SceneObject.h"
#include "engine/core/Weak.h"

namespace engine {

template <class T>
class SingleInstance {
public:
    // Empty until the first claim, and again once that instance is destroyed.
    T* get() const { return current_.get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // True when `candidate` became (or already is) the instance. Otherwise its whole object is
    // destroyed and false is returned.
    bool claim(T& candidate) {
        if (T* existing = get()) {
            if (existing == &candidate) return true;
            candidate.object().destroy();
            return false;
        }
        current_ = Weak<T>(&candidate);
        candidate.object().keepAcrossLoads();
        return true;
    }

private:
    Weak<T> current_;
};

}  // namespace engine
