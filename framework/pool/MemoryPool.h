#pragma once
// A pool of plain objects, safe to share between threads (Get and Free take its lock).
//
// The constructor fills it with maxCount new objects; Get pops one or makes a new one when it is
// empty; Free rewinds the item with Reset() and pushes it. The pool is unbounded: maxCount is only
// the initial fill. Items are shared pointers so that a pooled process can be launched into a
// ProcessManager (which shares it) and returned once it has ended.
//
// Contract: free an item once per Get; freeing it twice would hand it to two users.
#include <concepts>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

#include "framework/pool/IPoolable.h"

namespace Corvane::Core::Runtime::Pool {

template <class T>
    requires std::derived_from<T, IPoolable> && std::default_initializable<T>
class MemoryPool {
public:
    explicit MemoryPool(int maxCount) {
        if (maxCount <= 0) return;
        stack.reserve(static_cast<std::size_t>(maxCount));
        for (int i = 0; i < maxCount; ++i) stack.push_back(std::make_shared<T>());
    }

    std::shared_ptr<T> Get() {
        {
            std::lock_guard lock(mutex);
            if (!stack.empty()) {
                std::shared_ptr<T> item = std::move(stack.back());
                stack.pop_back();
                return item;
            }
        }
        return std::make_shared<T>(); // made outside the lock: construction may be slow
    }

    void Free(std::shared_ptr<T> item) {
        if (!item) return;
        item->Reset(); // the caller still owns it exclusively here, so no lock is needed
        std::lock_guard lock(mutex);
        stack.push_back(std::move(item));
    }

    int Count() const {
        std::lock_guard lock(mutex);
        return static_cast<int>(stack.size());
    }

private:
    mutable std::mutex mutex;
    std::vector<std::shared_ptr<T>> stack;
};

} // namespace Corvane::Core::Runtime::Pool
