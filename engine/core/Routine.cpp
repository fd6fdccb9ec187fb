/*
 * Runs coroutines and delayed calls on game time, each in a numbered slot tied to an owning
 * component. Starting a routine runs it at once up to its first wait, which queues a timed wake or
 * a condition to poll. resumeDue then takes the due wakes, followed by the polls, and resumes what
 * they name. Queued items and handles carry the slot's generation, so those left over from a
 * finished or stopped entry no longer match and are skipped.
 */
#include "engine/core/Routine.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameClock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// Game time is summed from float frame times; this keeps a wait of exactly k frames from
// slipping to k + 1 through rounding.
constexpr double kDueTolerance = 1e-6;

std::string describeFailure(const Component* owner, const char* what) {
    std::string text = std::string(what) + " failed";
    if (owner) {
        text += " in ";
        text += owner->typeName();
        text += " on '" + owner->object().path() + "'";
    }
    return text;
}
}  // namespace

// Runs inside the scheduler's resume(), after start() has filled in the promise, so the wait needs
// a routine that start() launched.
void WaitSeconds::await_suspend(Routine::Handle routine) const {
    routine.promise().scheduler->wakeAfter(routine.promise().slot, seconds);
}

void WaitUntil::await_suspend(Routine::Handle routine) {
    routine.promise().scheduler->wakeWhen(routine.promise().slot, std::move(ready));
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : entries_) {
        if (entry.routine) entry.routine.destroy();
    }
}

// Freed slots are reused before entries_ grows, so a slot number identifies an entry only together
// with its generation.
uint32_t RoutineScheduler::allocate(Component& owner) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& entry = entries_[slot];
    entry.inUse = true;
    entry.owner = Weak<Component>(&owner);
    entry.ownerKey = &owner;
    ++active_;
    return slot;
}

void RoutineScheduler::release(uint32_t slot) {
    Entry& entry = entries_[slot];
    if (entry.routine) entry.routine.destroy();
    // The generation survives the reset and goes up by one: a wake queued for slot 3 at generation
    // 4 finds 5 and is dropped, even if the slot has a new user.
    const uint32_t generation = entry.generation + 1;
    entry = Entry{};
    entry.generation = generation;
    free_.push_back(slot);
    --active_;
}

void RoutineScheduler::schedule(uint32_t slot, double at) {
    const Wake wake{at, nextOrder_++, slot, entries_[slot].generation, clock_.frameCount()};
    // What is scheduled while due routines resume waits for the next frame, even a zero wait.
    if (resuming_) {
        incoming_.push_back(wake);
    } else {
        wakes_.push(wake);
    }
}

RoutineHandle RoutineScheduler::start(Routine routine, Component& owner) {
    const uint32_t slot = allocate(owner);
    Entry& entry = entries_[slot];
    entry.routine = routine.release();
    entry.routine.promise().scheduler = this;
    entry.routine.promise().slot = slot;
    // Taken before resuming: a routine that finishes without waiting frees its slot, and the
    // returned handle then counts as not running.
    const RoutineHandle handle{slot, entry.generation};
    resume(slot);
    return handle;
}

RoutineHandle RoutineScheduler::callAfter(float seconds, Component& owner,
                                          std::function<void()> action) {
    const uint32_t slot = allocate(owner);
    entries_[slot].action = std::move(action);
    schedule(slot, clock_.time() + static_cast<double>(seconds));
    return RoutineHandle{slot, entries_[slot].generation};
}

void RoutineScheduler::wakeAfter(uint32_t slot, float seconds) {
    schedule(slot, clock_.time() + static_cast<double>(seconds > 0.0f ? seconds : 0.0f));
}

void RoutineScheduler::wakeWhen(uint32_t slot, std::function<bool()> ready) {
    polls_.push_back(Poll{std::move(ready), slot, entries_[slot].generation, clock_.frameCount()});
}

bool RoutineScheduler::running(RoutineHandle handle) const {
    if (!handle.valid() || handle.slot >= entries_.size()) return false;
    const Entry& entry = entries_[handle.slot];
    return entry.inUse && entry.generation == handle.generation && !entry.cancelled;
}

void RoutineScheduler::stop(RoutineHandle handle) {
    if (!running(handle)) return;
    Entry& entry = entries_[handle.slot];
    // A routine cannot be destroyed while its own code runs; it ends when it next suspends.
    if (entry.running) {
        entry.cancelled = true;
    } else {
        release(handle.slot);
    }
}

void RoutineScheduler::stopAllOf(const Component& owner) {
    for (uint32_t slot = 0; slot < entries_.size(); ++slot) {
        Entry& entry = entries_[slot];
        if (entry.inUse && entry.ownerKey == &owner) stop(RoutineHandle{slot, entry.generation});
    }
}

void RoutineScheduler::resume(uint32_t slot) {
    Entry& entry = entries_[slot];
    // A copy of the handle, because `entry` may dangle once the routine starts others.
    Routine::Handle routine = entry.routine;
    entry.running = true;
    routine.resume();
    Entry& after = entries_[slot];  // resuming may have grown entries_
    after.running = false;
    // The promise lives in the coroutine frame, so it is read before release() destroys that
    // frame.
    if (routine.promise().error) {
        log_.error(describeFailure(after.owner.get(), "a timed routine"));
        release(slot);
    } else if (routine.done() || after.cancelled) {
        release(slot);
    }
}

void RoutineScheduler::runAction(uint32_t slot) {
    // Moved out first, so the callable stays in place if the action starts other entries and
    // entries_ grows. While `running` is set, a stop() from inside the action only marks the
    // entry, and the release below happens once.
    std::function<void()> action = std::move(entries_[slot].action);
    entries_[slot].running = true;
    try {
        action();
    } catch (...) {
        log_.error(describeFailure(entries_[slot].owner.get(), "a delayed call"));
    }
    release(slot);
}

void RoutineScheduler::resumeDue() {
    // With the tolerance, a wake at 0.1 is due when the summed time has only reached 0.0999995.
    const double now = clock_.time() + kDueTolerance;
    resuming_ = true;
    while (!wakes_.empty() && wakes_.top().at <= now) {
        const Wake wake = wakes_.top();
        wakes_.pop();
        // A wait begun by this frame's handlers ends in a later frame, even a zero wait.
        if (wake.frame == clock_.frameCount()) {
            // Pushing it back into wakes_ would put it on top again and keep this loop from
            // ending.
            incoming_.push_back(wake);
            continue;
        }
        const Entry& entry = entries_[wake.slot];
        if (!entry.inUse || entry.generation != wake.generation || entry.cancelled) continue;
        if (!entry.owner) {
            release(wake.slot);
        } else if (entry.routine) {
            resume(wake.slot);
        } else {
            runAction(wake.slot);
        }
    }
    resumeReady();
    resuming_ = false;
    // Merged only after the polls, since the routines they resume may also schedule waits.
    for (const Wake& wake : incoming_) wakes_.push(wake);
    incoming_.clear();
}

// Over a copy: a resumed routine may begin another wait, which is asked from the next frame on.
void RoutineScheduler::resumeReady() {
    // Conditions are not asked while game time stands still, as at a time scale of 0.
    if (polls_.empty() || clock_.deltaTime() <= 0.0f) return;
    std::vector<Poll> asked = std::move(polls_);
    polls_.clear();
    for (Poll& poll : asked) {
        const Entry& entry = entries_[poll.slot];
        if (!entry.inUse || entry.generation != poll.generation || entry.cancelled) continue;
        // The frame test comes first, so a condition is not called in the frame it was registered.
        // A poll put back keeps its old frame number, so the next frame's pass asks it again.
        if (poll.frame == clock_.frameCount() || !poll.ready()) {
            polls_.push_back(std::move(poll));
        } else if (!entry.owner) {
            release(poll.slot);
        } else {
            resume(poll.slot);
        }
    }
}

}  // namespace engine
