#pragma once
// How the world calls a class's per-frame hooks (FixedUpdate, Update, LateUpdate) many at a time.
//
// A pass calls one batch function per class: a loop over that class's components that calls its
// override by its qualified name, a direct call the compiler can inline. AddComponent<T> learns the
// batches of T here, at compile time. A class whose hook overrides are protected opens them to the
// engine with one line, and then its components are called that way:
//
//     class Zombie : public engine::Component {
//         friend engine::HookAccess;
//     protected:
//         void Update() override;
//     };
//
// Without that line the hooks still run, one indirect call per component (the function found in
// the component's vtable once). A class that does not override a hook never enters its list.
// Subclasses that inherit one override share its batch, so they are called in one run.
#include <cstddef>
#include <type_traits>

#include "engine/core/Prefetch.h"
#include "engine/scene/Component.h"

namespace engine {

// Calls the hook of every non-null component in [first, last). `each` is the function every one
// of them reaches, for the batch that calls through it; a class's own batch ignores it.
using HookCall = void (*)(Component*);
using HookBatch = void (*)(Component* const* first, Component* const* last, HookCall each);

// What the engine knows of a class's hooks, one entry per hook list (FixedUpdate, Update, LateUpdate).
struct HookBatches {
    unsigned hooks;     // the hook bits (Component::kUpdateHook, ...) of the hooks the class may override
    HookBatch batch[3]; // the class's own batch, or null where its override is not open to the engine
};

class HookAccess {
public:
    template <class T>
    static const HookBatches* For() {
        return &kBatches<T>;
    }

    // The batch of components whose hook is reached through the vtable.
    static void CallEach(Component* const* first, Component* const* last, HookCall each) {
        for (; first != last; ++first)
            if (*first) each(*first);
    }

private:
    // The class that declares the member a pointer to member function points to.
    template <class M>
    struct Declaring;
    template <class C>
    struct Declaring<void (C::*)()> {
        using type = C;
    };

    // Calls D's own override on each component: qualified, so no vtable is read.
    template <class D, int List>
    static void Batch(Component* const* first, Component* const* last, HookCall) {
        for (; first != last; ++first) {
            if constexpr (List == 1 && requires(const D* d) { d->D::UpdateAhead(0); }) {
                Ahead(first, last);
                for (int stage = 0; stage < kAheadStages; ++stage)
                    if (const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(kPrefetchAhead) - 1 - stage; last - first > at)
                        if (const Component* c = first[at]) static_cast<const D*>(c)->D::UpdateAhead(stage);
            }
            if (Component* c = *first) {
                D* d = static_cast<D*>(c);
                if constexpr (List == 0) d->D::FixedUpdate();
                else if constexpr (List == 1) d->D::Update();
                else d->D::LateUpdate();
            }
        }
    }

    // A class with many scattered components whose Update reads through a chain of pointers (a
    // zombie's behaviour, its machine, its state, the state's actions) spends its pass waiting on
    // memory. It may declare `void UpdateAhead(int stage) const`, open to the engine like its
    // hooks: the component a few slots on is then asked for ahead, and UpdateAhead is called for the
    // components 7, 6, ... 7 - (kAheadStages - 1) slots on with stage 0, 1, ..., so that stage k
    // can ask for link k + 1 of the chain, link k having been asked for an iteration before. It
    // must not change anything. Other classes ask nothing ahead: for small components laid one
    // after another (most classes) the asking costs more than the hardware's own prefetch leaves.
    static constexpr int kAheadStages = 6;
    static void Ahead(Component* const* at, Component* const* last) {
        if (last - at > static_cast<std::ptrdiff_t>(kPrefetchAhead))
            if (const Component* c = at[kPrefetchAhead]) PrefetchBytes(c, 128);
    }

    // T's hook of that list as the engine may name it: kOpen when the name is accessible here.
    template <class T, int List>
    struct Of {
        static constexpr bool kOpen = [] {
            if constexpr (List == 0) return requires { &T::FixedUpdate; };
            else if constexpr (List == 1) return requires { &T::Update; };
            else return requires { &T::LateUpdate; };
        }();
        static constexpr auto Address() {
            if constexpr (List == 0) return &T::FixedUpdate;
            else if constexpr (List == 1) return &T::Update;
            else return &T::LateUpdate;
        }
    };

    template <class T, int List>
    static constexpr unsigned HookBit() {
        constexpr unsigned bit = List == 0 ? Component::kFixedUpdateHook : List == 1 ? Component::kUpdateHook : Component::kLateUpdateHook;
        if constexpr (Of<T, List>::kOpen) {
            using D = typename Declaring<decltype(Of<T, List>::Address())>::type;
            return std::is_same_v<D, Component> ? 0u : bit; // the empty default: never joins the list
        } else {
            return bit; // an override the engine cannot name: it may be anything
        }
    }

    template <class T, int List>
    static constexpr HookBatch BatchOf() {
        if constexpr (Of<T, List>::kOpen) {
            using D = typename Declaring<decltype(Of<T, List>::Address())>::type;
            if constexpr (!std::is_same_v<D, Component> && requires(Component* c) { static_cast<D*>(c); })
                return &Batch<D, List>;
        }
        return nullptr;
    }

    template <class T>
    static constexpr HookBatches kBatches{HookBit<T, 0>() | HookBit<T, 1>() | HookBit<T, 2>(),
                                          {BatchOf<T, 0>(), BatchOf<T, 1>(), BatchOf<T, 2>()}};
};

} // namespace engine
