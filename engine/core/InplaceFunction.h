#pragma once
// A move-only callback that holds its callable in its own bytes: never the heap, whatever the
// callable's copy or move costs (a lambda holding a Ref or a shared_ptr, a std::function). A callable
// larger than Capacity does not compile. std::function keeps only small trivially copyable callables
// inline and puts the rest on the heap at each construction, which a callback made every few
// seconds of play (the music's next loop) should not.
//
//   engine::InplaceFunction<void()> done = [self = engine::Ref<Thing>(this)] { if (self) self->Next(); };
//   if (done) done();
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity = 4 * sizeof(void*)>
class InplaceFunction;

template <class R, class... Args, std::size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
public:
    InplaceFunction() = default;
    InplaceFunction(std::nullptr_t) {}

    template <class F, class C = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<C, InplaceFunction> && std::is_invocable_r_v<R, C&, Args...>>>
    InplaceFunction(F&& callable) {
        static_assert(sizeof(C) <= Capacity, "the callable is larger than the callback's storage");
        static_assert(alignof(C) <= alignof(std::max_align_t), "the callable needs a stricter alignment");
        static_assert(std::is_nothrow_move_constructible_v<C>, "the callable must move without throwing");
        if constexpr (std::is_pointer_v<C> || std::is_member_pointer_v<C>)
            if (!callable) return; // a null function pointer makes an empty callback, as std::function's
        ::new (static_cast<void*>(storage_)) C(std::forward<F>(callable));
        call_ = [](void* self, Args&&... args) -> R { return (*static_cast<C*>(self))(std::forward<Args>(args)...); };
        manage_ = [](void* self, void* into) noexcept {
            C& held = *static_cast<C*>(self);
            if (into) ::new (into) C(std::move(held));
            held.~C();
        };
    }

    InplaceFunction(InplaceFunction&& other) noexcept { Take(other); }
    InplaceFunction& operator=(InplaceFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            Take(other);
        }
        return *this;
    }
    InplaceFunction(const InplaceFunction&) = delete;
    InplaceFunction& operator=(const InplaceFunction&) = delete;
    ~InplaceFunction() { Reset(); }

    explicit operator bool() const { return call_ != nullptr; }
    R operator()(Args... args) { return call_(storage_, std::forward<Args>(args)...); }

    void Reset() noexcept {
        if (manage_) manage_(storage_, nullptr);
        call_ = nullptr;
        manage_ = nullptr;
    }

private:
    void Take(InplaceFunction& other) noexcept {
        if (!other.call_) return;
        other.manage_(other.storage_, storage_);
        call_ = std::exchange(other.call_, nullptr);
        manage_ = std::exchange(other.manage_, nullptr);
    }

    alignas(std::max_align_t) unsigned char storage_[Capacity];
    R (*call_)(void*, Args&&...) = nullptr;
    void (*manage_)(void* self, void* into) noexcept = nullptr; // moves into `into` (if set), then destroys
};

} // namespace engine
