#pragma once
// Parameterless handlers invoked together, in the order they were added: the game's "action"
// that several components subscribe to (the menu's swipes). Invoking walks a copy of the list,
// so a handler may add another; the new one runs from the next invocation on.

#include <functional>
#include <utility>
#include <vector>

namespace engine {

class MulticastAction {
public:
    using Handler = std::function<void()>;

    MulticastAction() = default;
    explicit MulticastAction(Handler first) { add(std::move(first)); }

    // An empty handler is ignored.
    void add(Handler handler) {
        if (handler) handlers_.push_back(std::move(handler));
    }
    void invoke() const {
        const std::vector<Handler> current = handlers_;
        for (const Handler& handler : current) handler();
    }
    size_t size() const { return handlers_.size(); }

private:
    std::vector<Handler> handlers_;
};

}  // namespace engine
