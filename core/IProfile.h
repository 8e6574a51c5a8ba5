#pragma once
// A piece of the player's progress that lives in the preference store.
class IProfile {
public:
    virtual ~IProfile() = default;
    virtual void Save() = 0;
    virtual void Load() = 0;
};
