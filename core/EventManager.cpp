#include "core/EventManager.h"

#include <algorithm>

namespace Corvane::Core::Runtime::EventManager {

EventManager& EventManager::Instance() {
    static EventManager instance;
    return instance;
}

void EventManager::Raise(const GameEvent& e) {
    auto found = delegates.find(typeid(e));
    if (found == delegates.end()) return;
    const Multicast snapshot = found->second;  // keeps this raise's list alive whatever handlers do
    for (const Wrapper& wrapper : *snapshot) wrapper.call(e);
}

void EventManager::Append(std::type_index eventType, Wrapper wrapper) {
    auto list = std::make_shared<std::vector<Wrapper>>();
    if (auto found = delegates.find(eventType); found != delegates.end()) *list = *found->second;
    list->push_back(std::move(wrapper));
    delegates[eventType] = std::move(list);
}

void EventManager::Remove(std::type_index eventType, std::uint64_t wrapperId) {
    auto found = delegates.find(eventType);
    if (found == delegates.end()) return;
    auto list = std::make_shared<std::vector<Wrapper>>(*found->second);
    std::erase_if(*list, [wrapperId](const Wrapper& w) { return w.id == wrapperId; });
    if (list->empty()) {
        delegates.erase(found);
    } else {
        found->second = std::move(list);
    }
}

} // namespace Corvane::Core::Runtime::EventManager
