#pragma once
// Copies of the progress folder to the browser's storage, one at a time: a copy takes a while
// (it goes through IndexedDB), and saves keep coming meanwhile. One copy runs; every save that
// comes while it runs folds into a single next one, which starts when it ends and copies the
// folder as it is then, so nothing saved is left out and copies never pile up.

namespace engine {

class SyncQueue {
public:
    // A save wants the folder copied. True when the copy is to start now; false when one runs
    // already and this one waits behind it.
    bool request();
    // The running copy ended (done or failed). True when the waiting copy is to start now.
    bool finished();

    bool running() const { return running_; }
    bool waiting() const { return waiting_; }

private:
    bool running_ = false;
    bool waiting_ = false;
};

}  // namespace engine
