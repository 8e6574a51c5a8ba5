/*
 * Answers tutorial target searches by passing the name, or the fixed joystick name, to the
 * engine's object lookup.
 */
#include "core/SceneTutorialTargetLookup.h"

#include "engine/scene/GameObject.h"

engine::GameObject* SceneTutorialTargetLookup::FindActiveByName(std::string_view name) {
    return engine::GameObject::Find(name);
}

engine::GameObject* SceneTutorialTargetLookup::FindJoystick() { return engine::GameObject::Find(kJoystickName); }
