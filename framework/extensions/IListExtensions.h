#pragma once
// List helpers over std::vector. Random draws use the engine's global generator, so a seeded run
// repeats them.
//
// The C# originals took possibly-missing lists; here a list that must exist is a reference, so
// "missing" cannot be passed. IsNullOrEmpty keeps a pointer form for the cases that may have none.
#include <algorithm>
#include <functional>
#include <vector>

#include "engine/random/Random.h"

namespace Corvane::Core::Runtime::Extensions {

class IListExtensions {
public:
    template <class T>
    static bool IsNullOrEmpty(const std::vector<T>* list) {
        return list == nullptr || list->empty();
    }
    template <class T>
    static bool IsNullOrEmpty(const std::vector<T>& list) {
        return list.empty();
    }

    // In place: entry i is swapped with one drawn uniformly from i to the end (unbiased).
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count - 1; ++i) std::swap(list[i], list[engine::Random::Range(i, count)]);
    }

    // Draws up to randomCountMax times (at least once) and stops at the first entry satisfying
    // condition; returns the last one drawn, satisfying or not. Null for a missing or empty list.
    template <class T>
    static T* GetRandomItemInList(std::vector<T>* list, int randomCountMax,
                                  const std::function<bool(const T&)>& condition) {
        if (IsNullOrEmpty(list)) return nullptr;
        const int count = static_cast<int>(list->size());
        const int tries = std::max(1, randomCountMax);
        T* drawn = nullptr;
        for (int i = 0; i < tries; ++i) {
            drawn = &(*list)[engine::Random::Range(0, count)];
            if (!condition || condition(*drawn)) break;
        }
        return drawn;
    }

    // Appends every entry of added, duplicates included (the name is historical).
    template <class T>
    static void AddRangeNoDuplicate(std::vector<T>& list, const std::vector<T>& added) {
        list.insert(list.end(), added.begin(), added.end());
    }

    // Appends only the entries of added that are not in list yet (checked as each one is appended).
    template <class T>
    static void AddRangeNoDuplicate2(std::vector<T>& list, const std::vector<T>& added) {
        for (const T& item : added)
            if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }

    // A bounded history: when isAddList, drops the oldest entry if the list already holds
    // maximumListCount entries, then appends value.
    template <class T>
    static void AddValueToList(std::vector<T>& list, int maximumListCount, bool isAddList, const T& value) {
        if (!isAddList) return;
        if (!list.empty() && static_cast<int>(list.size()) >= maximumListCount) list.erase(list.begin());
        list.push_back(value);
    }
};

} // namespace Corvane::Core::Runtime::Extensions
