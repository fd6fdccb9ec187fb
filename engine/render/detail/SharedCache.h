#pragma once
// Something made once per shared asset (GPU buffers per Mesh, a texture per Image), kept while
// anyone still holds the asset. Entries watch their asset through a weak reference: sweep()
// hands back the values of assets that are gone, so the cache itself keeps nothing alive.

#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::render_detail {

template <class Asset, class Value>
class SharedCache {
public:
    // The value for `asset`, made by `make` on first use (and again for a new asset that came
    // to live at the address of one that is gone).
    template <class Make>
    Value& find(const std::shared_ptr<const Asset>& asset, Make&& make) {
        auto it = entries_.find(asset.get());
        if (it != entries_.end() && it->second.watch.expired()) {
            gone_.push_back(std::move(it->second.value));
            entries_.erase(it);
            it = entries_.end();
        }
        if (it == entries_.end()) {
            it = entries_.emplace(asset.get(), Entry{asset, make(*asset)}).first;
        }
        return it->second.value;
    }

    // Calls `release` for the value of every asset that is no longer held anywhere.
    void sweep(const std::function<void(Value&)>& release) {
        for (Value& value : gone_) release(value);
        gone_.clear();
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (it->second.watch.expired()) {
                release(it->second.value);
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Calls `release` for every value and forgets them all.
    void releaseAll(const std::function<void(Value&)>& release) {
        for (Value& value : gone_) release(value);
        gone_.clear();
        for (auto& [key, entry] : entries_) release(entry.value);
        entries_.clear();
    }

    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Asset> watch;
        Value value;
    };
    std::unordered_map<const Asset*, Entry> entries_;
    std::vector<Value> gone_;
};

}  // namespace engine::render_detail
