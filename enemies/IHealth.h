#pragma once
// What a shot, a blast or a kick can hurt.
class IHealth {
public:
    virtual ~IHealth() = default;
    virtual void TakeDamage(int damage) = 0;
    virtual void TakeDamageKick(int damage) = 0;
};
