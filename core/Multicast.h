#pragma once
// A list of callbacks invoked together, in the order they were added. Add returns a token that
// Remove takes back. Invoking works on the list as it stood when it began, so a callback may
// remove itself or others.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class Multicast {
public:
    using Handler = std::function<void(Args...)>;

    std::uint64_t Add(Handler handler) {
        handlers_.emplace_back(nextToken_, std::move(handler));
        return nextToken_++;
    }
    void Remove(std::uint64_t token) {
        std::erase_if(handlers_, [token](const auto& entry) { return entry.first == token; });
    }
    bool HasListeners() const { return !handlers_.empty(); }
    void Invoke(Args... args) const {
        const auto snapshot = handlers_;
        for (const auto& entry : snapshot) entry.second(args...);
    }

private:
    std::vector<std::pair<std::uint64_t, Handler>> handlers_;
    std::uint64_t nextToken_ = 1;
};
