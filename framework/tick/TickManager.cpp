#include "framework/tick/TickManager.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace Corvane::Core::Runtime::TickManager {

void TickManager::Init() {
    TickableDict.clear();
    TickableDict.reserve(1000);
    keyList.clear();
    keyList.reserve(1000);
}

void TickManager::AddTickable(ITickable* t) {
    if (!t) return;
    const int key = t->GetId();
    auto [it, isNew] = TickableDict.try_emplace(key);
    if (isNew) {
        it->second.reserve(500);
        keyList.push_back(key);
    }
    it->second.push_back(t);
    t->SetListIndex(static_cast<int>(it->second.size()) - 1);
}

void TickManager::RemoveTickable(ITickable* t) {
    if (!t) return;
    auto it = TickableDict.find(t->GetId());
    if (it == TickableDict.end()) return;
    auto& list = it->second;
    auto found = std::find(list.begin(), list.end(), t);
    if (found == list.end()) return;
    if (walking) {
        *found = nullptr; // erasing now would shift the next member past the walk's index
        holes = true;
    } else {
        list.erase(found);
    }
}

void TickManager::Update() { Tick(engine::Time::deltaTime()); }

void TickManager::Tick(float dt) {
    walking = true;
    for (std::size_t k = 0; k < keyList.size(); ++k) {
        // A reference to a dictionary entry survives rehashing; the list itself may grow during the
        // walk, so it is indexed and its length re-read at every step.
        const std::vector<ITickable*>& list = TickableDict.find(keyList[k])->second;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (ITickable* t = list[i]) t->OnTickableUpdated(dt);
        }
    }
    walking = false;
    if (holes) Compact();
}

void TickManager::Compact() {
    for (auto& [key, list] : TickableDict) std::erase(list, nullptr);
    holes = false;
}

int TickManager::Count() const {
    int count = 0;
    for (const auto& [key, list] : TickableDict)
        count += static_cast<int>(std::count_if(list.begin(), list.end(), [](ITickable* t) { return t; }));
    return count;
}

} // namespace Corvane::Core::Runtime::TickManager
