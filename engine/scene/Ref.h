#pragma once
// A weak reference to a scene object or component. It never dangles: once the target is destroyed
// (deferred or immediate), the reference reads as null.
#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/scene/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) token_ = static_cast<const Object*>(target)->lifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.get()), token_(other.token()) {}

    // The target while it lives, else null.
    T* get() const { return alive() ? ptr_ : nullptr; }
    bool alive() const { return token_ && token_->alive; }
    explicit operator bool() const { return alive(); }
    T* operator->() const {
        assert(alive() && "dereferencing a reference to a destroyed object");
        return ptr_;
    }
    T& operator*() const { return *operator->(); }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

    // Two references are equal when they name the same live target; stale references equal null.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a.alive(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

    const std::shared_ptr<LifeToken>& token() const { return token_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

} // namespace engine
