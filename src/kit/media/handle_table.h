// Loaded things handed out as plain int handles: 1, 2, 3... in load order; -1 is never one.
#pragma once

#include <utility>
#include <vector>

inline constexpr int kNoHandle = -1;

template <class T>
class HandleTable {
public:
    int add(T item) {
        items_.push_back(std::move(item));
        return static_cast<int>(items_.size()) - 1 + kFirstHandle;
    }
    T* find(int handle) { return holds(handle) ? &items_[index(handle)] : nullptr; }
    const T* find(int handle) const { return holds(handle) ? &items_[index(handle)] : nullptr; }
    std::vector<T>& items() { return items_; }
    void clear() { items_.clear(); }

private:
    static long long index(int handle) { return static_cast<long long>(handle) - kFirstHandle; }
    bool holds(int handle) const {
        return index(handle) >= 0 && index(handle) < static_cast<long long>(items_.size());
    }

    // Not 0, so that a zeroed handle never names a real picture or sound.
    static constexpr int kFirstHandle = 1;
    std::vector<T> items_;
};
