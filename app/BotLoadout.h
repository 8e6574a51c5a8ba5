#pragma once
// The two guns the bot plays with. "profile" keeps the profile's slots; "GUN,GUN" names them (slot 1,
// then slot 2; one name leaves slot 2 empty); "best" takes what a player would at that level: the
// strongest gun of the pistol category for slot 1 and the strongest of the others for slot 2, among
// the guns whose price the money earned up to that level covers (the profile's starting money plus,
// for every earlier level, its win bonus and the mean pay of its kills). Strength is the damage a gun
// sustains through its reloads.
#include <optional>
#include <string>
#include <utility>

#include "core/Enums.h"

class GameManager;
struct ContentAssets;
struct RawWeapon;

class BotLoadout {
public:
    enum class Kind { Profile, Best, Named };

    // Reads "profile", "best" or "GUN[,GUN]"; none with `error` saying what is allowed.
    static std::optional<BotLoadout> Parse(const std::string& text, std::string& error);

    // The guns for a level counted from 0; none for Profile (the profile's slots stay).
    std::optional<std::pair<WeaponType, WeaponType>> Guns(const ContentAssets& content, int gameLevel) const;
    // Sets the profile's slots as the arsenal's cells do (free of charge, saved at once, the menu
    // bar's swap list and its Swap button refreshed); the battle starts with slot 1 in hand, as
    // after a fresh start.
    // The guns are those of `gameLevel` (counted from 0) when given, else of the profile's level.
    void Apply(GameManager& manager, std::optional<int> gameLevel = std::nullopt) const;

    static float SustainedDamage(const ContentAssets& content, WeaponType weapon);
    static float SustainedDamage(const RawWeapon& row, float damageScale);
    static int MoneyBefore(const ContentAssets& content, int gameLevel);

    Kind kind = Kind::Profile;
    WeaponType slot1 = WeaponType::None, slot2 = WeaponType::None;
};
