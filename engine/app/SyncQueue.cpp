/*
 * Tracks one running copy and one waiting with two flags; finished() promotes the waiting one
 * without another request().
 */
#include "engine/app/SyncQueue.h"

namespace engine {

bool SyncQueue::request() {
    if (running_) {
        waiting_ = true;
        return false;
    }
    running_ = true;
    return true;
}

bool SyncQueue::finished() {
    if (!running_) return false;
    running_ = waiting_;
    waiting_ = false;
    return running_;
}

}  // namespace engine
