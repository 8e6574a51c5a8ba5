#pragma once
// The officer's gun fired one shot; HitZombie when its line struck a zombie (flesh or armour).
#include "core/GameEvent.h"

class ShotFiredEvent : public Corvane::Core::Runtime::EventManager::GameEvent {
public:
    explicit ShotFiredEvent(bool aHitZombie = false) : HitZombie(aHitZombie) {}

    bool HitZombie;
};
