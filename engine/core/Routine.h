#pragma once
// Timed routines: C++20 coroutines that wait in game time.
//
//   engine::Routine countdown() {
//       for (int i = 3; i > 0; --i) { show(i); co_await engine::waitSeconds(1.0f); }
//   }
//   startRoutine(countdown());
//
// A routine belongs to the component that started it and ends with it. Waits are measured in
// game time, so a time scale of 0 holds every routine and delayed call where it is.

#include <cstdint>
#include <exception>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Weak.h"

namespace engine {

class Component;
class GameClock;
class Log;
class RoutineScheduler;

// Names a running routine or pending delayed call; stale once it has ended.
struct RoutineHandle {
    uint32_t slot = UINT32_MAX;
    uint32_t generation = 0;
    bool valid() const { return slot != UINT32_MAX; }
};

class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        uint32_t slot = 0;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to whoever runs it (the scheduler).
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// co_await waitSeconds(s): resumes once s seconds of game time have passed (at the earliest in
// the next frame, even for s <= 0).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};
inline WaitSeconds waitSeconds(float seconds) {
    return WaitSeconds{seconds};
}
// co_await nextFrame(): resumes in the next frame in which game time moves.
inline WaitSeconds nextFrame() {
    return WaitSeconds{0.0f};
}

// co_await waitUntil(ready): resumes in the first later frame in which game time moves and
// `ready` returns true; asked once per such frame, on the main thread. For what finishes outside
// game time, such as a download.
struct WaitUntil {
    std::function<bool()> ready;
    bool await_ready() const { return ready(); }
    void await_suspend(Routine::Handle routine);
    void await_resume() const noexcept {}
};
inline WaitUntil waitUntil(std::function<bool()> ready) {
    return WaitUntil{std::move(ready)};
}

class RoutineScheduler {
public:
    RoutineScheduler(const GameClock& clock, Log& log) : clock_(clock), log_(log) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle start(Routine routine, Component& owner);
    RoutineHandle callAfter(float seconds, Component& owner, std::function<void()> action);
    void stop(RoutineHandle handle);
    void stopAllOf(const Component& owner);
    bool running(RoutineHandle handle) const;

    // Resumes routines and runs delayed calls that are due, in order of their due time; what
    // they schedule for now waits for the next frame.
    void resumeDue();
    size_t activeCount() const { return active_; }

    // Called by WaitSeconds and WaitUntil.
    void wakeAfter(uint32_t slot, float seconds);
    void wakeWhen(uint32_t slot, std::function<bool()> ready);

private:
    struct Entry {
        Routine::Handle routine;
        std::function<void()> action;
        Weak<Component> owner;
        const Component* ownerKey = nullptr;
        uint32_t generation = 0;
        bool inUse = false;
        bool running = false;
        bool cancelled = false;
    };
    struct Wake {
        double at;
        uint64_t order;
        uint32_t slot;
        uint32_t generation;
        uint64_t frame;  // the clock's frame count when the wait began
        bool operator>(const Wake& other) const {
            return at != other.at ? at > other.at : order > other.order;
        }
    };

    struct Poll {
        std::function<bool()> ready;
        uint32_t slot;
        uint32_t generation;
        uint64_t frame;
    };

    uint32_t allocate(Component& owner);
    void resumeReady();
    void release(uint32_t slot);
    void schedule(uint32_t slot, double at);
    void resume(uint32_t slot);
    void runAction(uint32_t slot);

    const GameClock& clock_;
    Log& log_;
    std::vector<Entry> entries_;
    std::vector<uint32_t> free_;
    std::priority_queue<Wake, std::vector<Wake>, std::greater<>> wakes_;
    std::vector<Wake> incoming_;
    std::vector<Poll> polls_;
    bool resuming_ = false;
    uint64_t nextOrder_ = 0;
    size_t active_ = 0;
};

}  // namespace engine
