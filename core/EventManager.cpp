#include "core/EventManager.h"

#include <algorithm>

namespace Corvane::Core::Runtime::EventManager {

EventManager& EventManager::Instance() {
    static EventManager instance;
    return instance;
}

std::size_t EventManager::ShortcutSlot(const std::type_info& type) {
    return (reinterpret_cast<std::uintptr_t>(&type) >> 4) % kShortcuts;
}

EventManager::Handlers* EventManager::FindBeyondFirstSlot(const std::type_info& type) {
    std::size_t slot = ShortcutSlot(type);
    for (std::size_t probe = 0; probe < kShortcuts; ++probe, slot = (slot + 1) % kShortcuts) {
        Shortcut& s = shortcuts_[slot];
        if (s.type == &type) return s.handlers;
        if (s.type) continue;
        auto found = delegates.find(type);
        // Map nodes stay put and entries are never erased, so the address holds.
        s = {&type, found == delegates.end() ? nullptr : &found->second};
        return s.handlers;
    }
    auto found = delegates.find(type);
    return found == delegates.end() ? nullptr : &found->second;
}

void EventManager::Raise(const GameEvent& e) {
    // The usual case stays free of calls but the handler's: the class sits in its first slot.
    const std::type_info& type = typeid(e);
    const Shortcut& s = shortcuts_[ShortcutSlot(type)];
    if (s.type != &type) return RaiseBeyondFirstSlot(type, e);
    RaiseTo(s.handlers, e);
}

void EventManager::RaiseBeyondFirstSlot(const std::type_info& type, const GameEvent& e) {
    RaiseTo(FindBeyondFirstSlot(type), e);
}

void EventManager::RaiseTo(Handlers* handlers, const GameEvent& e) {
    if (!handlers) return;
    const std::vector<Wrapper>& list = *handlers->list;
    // A single handler is the whole walk: whatever it changes in the list, nothing of the list is
    // read after its call starts (the call copies what it needs first), so it needs no fixed view.
    if (list.size() == 1) return list.front()(e);
    RaiseEach(*handlers, e);
}

void EventManager::RaiseEach(Handlers& handlers, const GameEvent& e) {
    const std::vector<Wrapper>& list = *handlers.list;
    ++handlers.raising;
    for (const Wrapper& wrapper : list) wrapper(e);
    if (--handlers.raising == 0) handlers.retired.clear();
}

std::vector<EventManager::Wrapper>& EventManager::Handlers::Writable() {
    if (raising > 0) {
        auto copy = std::make_shared<std::vector<Wrapper>>(*list);
        retired.push_back(std::move(list));
        list = std::move(copy);
    }
    return *list;
}

void EventManager::Remember(const HandlerKey& key, Registration registration) {
    if (spareLookupEntries_.empty()) {
        delegateLookup.emplace(key, std::move(registration));
        return;
    }
    Lookup::node_type entry = std::move(spareLookupEntries_.back());
    spareLookupEntries_.pop_back();
    entry.key() = key;
    entry.mapped() = std::move(registration);
    delegateLookup.insert(std::move(entry));
}

void EventManager::Forget(Lookup::iterator entry) {
    if (spareLookupEntries_.size() >= kSpareLookupEntries) {
        delegateLookup.erase(entry);
        return;
    }
    Lookup::node_type spare = delegateLookup.extract(entry);
    spare.mapped() = {}; // lets go of the target's life token
    if (spareLookupEntries_.capacity() == 0) spareLookupEntries_.reserve(kSpareLookupEntries);
    spareLookupEntries_.push_back(std::move(spare));
}

void EventManager::Append(std::type_index eventType, Wrapper wrapper) {
    auto [entry, added] = delegates.try_emplace(eventType);
    if (added) shortcuts_ = {}; // the table may say that nobody listens to this class
    entry->second.Writable().push_back(std::move(wrapper));
}

void EventManager::Remove(std::type_index eventType, std::uint64_t wrapperId) {
    auto found = delegates.find(eventType);
    if (found == delegates.end()) return;
    std::erase_if(found->second.Writable(), [wrapperId](const Wrapper& w) { return w.id == wrapperId; });
}

} // namespace Corvane::Core::Runtime::EventManager
