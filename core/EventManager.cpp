#include "core/EventManager.h"

#include <algorithm>

namespace Corvane::Core::Runtime::EventManager {

EventManager& EventManager::Instance() {
    static EventManager instance;
    return instance;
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

void EventManager::RaiseBeyondFirstSlot(const std::type_info& type, const GameEvent& e) {
    RaiseTo(FindBeyondFirstSlot(type), e);
}

std::vector<EventManager::Wrapper>& EventManager::Handlers::Writable() {
    if (raising > 0) {
        retired.push_back(std::move(list));
        list = retired.back();
    }
    return list;
}

void EventManager::Handlers::ReleaseRetired() { retired.clear(); }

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

namespace {
// The life of a target that is no scene object: a pointer that owns nothing (the aliasing form), so
// registering and removing such handlers counts no references.
const std::shared_ptr<engine::LifeToken>& EndlessLife() {
    static engine::LifeToken endless;
    static const std::shared_ptr<engine::LifeToken> life(std::shared_ptr<engine::LifeToken>(), &endless);
    return life;
}
} // namespace

void EventManager::Append(std::type_index eventType, Wrapper wrapper) {
    if (!wrapper.life) wrapper.life = EndlessLife();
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
