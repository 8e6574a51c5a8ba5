#pragma once
// The enumerations the whole game shares. Their values are stored (content files, preferences,
// save files) and must never be renumbered; their member names are the spelling content files use.
//
//   ParseEnum<WeaponType>("Ak47")      -> WeaponType::Ak47, or nullopt for a name that is no member
//   EnumName(WeaponType::Ak47)         -> "Ak47", or "" for a value outside the enumeration
//   EnumCount<WeaponType>()            -> 11 (None included)
//   EnumValue(WeaponType::Ak47)        -> 6
//
// Parsing is exact and case-sensitive: "ak47" and "6" are not members.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

enum class WeaponType : std::uint8_t {
    None = 0, M1911 = 1, Baretta9 = 2, Magnum357 = 3, Mp5 = 4, Uzi = 5,
    Ak47 = 6, M4a1 = 7, ScarL = 8, Remington870 = 9, AA12 = 10,
};
enum class FireType : std::uint8_t { None = 0, Tap = 1, Hold = 2 };
// Names the scene numbers; nothing reads it.
enum class SceneType : std::uint8_t { Loading = 0, MainMenu = 1, GamePlay = 2 };
enum class EnemyType : std::uint8_t { None = 0, Zombie1 = 1, Zombie2 = 2, Zombie3 = 3, Zombie4 = 4 };
enum class EffectType : std::uint8_t {
    None = 0, Spark = 1, Blood = 2, HitLand = 3, Kick = 4, Fx_muzz = 5,
    fX_shortgun = 6, BloodGreen = 7, Poison_Explosion = 8, FxTank = 9,
};
enum class PlayerType : std::uint8_t { None = 0, Police = 1 };
enum class SceneViewType : std::uint8_t { Loading = 0, RoomTesting = 1, GamePlay = 2 };
enum class MapType : std::uint8_t { None = 0, Map1 = 1, Map2 = 2, Map3 = 3 };
// Nothing reads it.
enum class CameraActiveType : std::uint8_t { TestingRoom = 0, Battle = 1 };
// Pisol weapons go to equipment slot 1, every other category to slot 2.
enum class WeaponCategoryType : std::uint8_t { None = 0, Pisol = 1, SMG = 2, Rigtle = 3, Shotgun = 4 };
enum class GameModeType : std::uint8_t { None = 0, Stardard = 1, Survival = 2 };
enum class UIViewPrevious : std::uint8_t { None = 0, Main = 1, SelectMode = 2, ShopArsenal = 3, Lose = 4, Win = 5 };
enum class TutorialStepType : std::uint8_t {
    ViewZombieStart = 0, ClickBattle = 1, SelectGameMode = 2, ClickNextGameMode = 3, ClickSMGCategory = 4,
    ClickUziWeapon = 5, NextStartBattle = 6, JoyStickRotate = 7, SwapWeapon = 8,
};
enum class StepTrigger : std::uint8_t { None = 0, TapScreen = 1, AutoHide = 2 };
enum class AiState : std::int32_t { Idle = 0, Run = 1, Attack = 2, Relax = 3, Fall = 4, Defense = 5 };
enum class FSMTranstion : std::int32_t { ToAttack = 0, ToIdle = 1, ToRun = 2, ToRelax = 3, ToFall = 4, ToDefense = 5 };
enum class SoundType : std::int32_t { None = 0, Background = 1, Main = 2, Click = 3, Win = 4 };
enum class WeaponSoundType : std::int32_t { Fire = 0, ClipIn = 1, ClipOut = 2, Reload = 3 };
enum class NotiType : std::int32_t { NONE = 0, Monday_Thursday = 1, Friday = 2, Weekend = 3 };
enum class QualityLevel : std::int32_t { Low = 0, Medium = 1, High = 2 };

// Member names by value. Every enumeration above runs from 0 without gaps, so entry i is value i.
template <class E>
struct EnumNames;

#define PRECINCT_ENUM_NAMES(E, ...)                                                   \
    template <>                                                                       \
    struct EnumNames<E> {                                                             \
        static constexpr std::string_view names[] = {__VA_ARGS__};                    \
    }

PRECINCT_ENUM_NAMES(WeaponType, "None", "M1911", "Baretta9", "Magnum357", "Mp5", "Uzi", "Ak47", "M4a1", "ScarL",
                    "Remington870", "AA12");
PRECINCT_ENUM_NAMES(FireType, "None", "Tap", "Hold");
PRECINCT_ENUM_NAMES(SceneType, "Loading", "MainMenu", "GamePlay");
PRECINCT_ENUM_NAMES(EnemyType, "None", "Zombie1", "Zombie2", "Zombie3", "Zombie4");
PRECINCT_ENUM_NAMES(EffectType, "None", "Spark", "Blood", "HitLand", "Kick", "Fx_muzz", "fX_shortgun", "BloodGreen",
                    "Poison_Explosion", "FxTank");
PRECINCT_ENUM_NAMES(PlayerType, "None", "Police");
PRECINCT_ENUM_NAMES(SceneViewType, "Loading", "RoomTesting", "GamePlay");
PRECINCT_ENUM_NAMES(MapType, "None", "Map1", "Map2", "Map3");
PRECINCT_ENUM_NAMES(CameraActiveType, "TestingRoom", "Battle");
PRECINCT_ENUM_NAMES(WeaponCategoryType, "None", "Pisol", "SMG", "Rigtle", "Shotgun");
PRECINCT_ENUM_NAMES(GameModeType, "None", "Stardard", "Survival");
PRECINCT_ENUM_NAMES(UIViewPrevious, "None", "Main", "SelectMode", "ShopArsenal", "Lose", "Win");
PRECINCT_ENUM_NAMES(TutorialStepType, "ViewZombieStart", "ClickBattle", "SelectGameMode", "ClickNextGameMode",
                    "ClickSMGCategory", "ClickUziWeapon", "NextStartBattle", "JoyStickRotate", "SwapWeapon");
PRECINCT_ENUM_NAMES(StepTrigger, "None", "TapScreen", "AutoHide");
PRECINCT_ENUM_NAMES(AiState, "Idle", "Run", "Attack", "Relax", "Fall", "Defense");
PRECINCT_ENUM_NAMES(FSMTranstion, "ToAttack", "ToIdle", "ToRun", "ToRelax", "ToFall", "ToDefense");
PRECINCT_ENUM_NAMES(SoundType, "None", "Background", "Main", "Click", "Win");
PRECINCT_ENUM_NAMES(WeaponSoundType, "Fire", "ClipIn", "ClipOut", "Reload");
PRECINCT_ENUM_NAMES(NotiType, "NONE", "Monday_Thursday", "Friday", "Weekend");
PRECINCT_ENUM_NAMES(QualityLevel, "Low", "Medium", "High");

#undef PRECINCT_ENUM_NAMES

// The stored value of a member, for index arithmetic ("row of kind k is k - 1").
template <class E>
constexpr int EnumValue(E value) {
    static_assert(std::is_enum_v<E>);
    return static_cast<int>(value);
}

// Number of members, None included.
template <class E>
constexpr std::size_t EnumCount() {
    return std::size(EnumNames<E>::names);
}

// The member with this value, or nullopt when the value lies outside the enumeration.
template <class E>
constexpr std::optional<E> EnumFromValue(long long value) {
    if (value < 0 || value >= static_cast<long long>(EnumCount<E>())) return std::nullopt;
    return static_cast<E>(value);
}

// The member's name, or "" for a value outside the enumeration.
template <class E>
constexpr std::string_view EnumName(E value) {
    const auto v = static_cast<long long>(value);
    if (v < 0 || v >= static_cast<long long>(EnumCount<E>())) return {};
    return EnumNames<E>::names[v];
}

// The member named exactly `name`, or nullopt.
template <class E>
constexpr std::optional<E> ParseEnum(std::string_view name) {
    for (std::size_t i = 0; i < EnumCount<E>(); ++i) {
        if (EnumNames<E>::names[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}

// Every member, in value order.
template <class E>
constexpr auto EnumMembers() {
    std::array<E, EnumCount<E>()> members{};
    for (std::size_t i = 0; i < members.size(); ++i) members[i] = static_cast<E>(i);
    return members;
}

// The tables above must list exactly the declared members.
static_assert(EnumCount<WeaponType>() == 11 && EnumName(WeaponType::AA12) == "AA12");
static_assert(EnumCount<EffectType>() == 10 && EnumName(EffectType::FxTank) == "FxTank");
static_assert(EnumCount<EnemyType>() == 5 && EnumName(EnemyType::Zombie4) == "Zombie4");
static_assert(EnumCount<TutorialStepType>() == 9 && EnumName(TutorialStepType::SwapWeapon) == "SwapWeapon");
static_assert(EnumCount<UIViewPrevious>() == 6 && EnumName(UIViewPrevious::Win) == "Win");
static_assert(EnumName(MapType::Map3) == "Map3" && EnumName(WeaponCategoryType::Shotgun) == "Shotgun");
static_assert(EnumName(AiState::Defense) == "Defense" && EnumName(FSMTranstion::ToDefense) == "ToDefense");
static_assert(EnumName(SoundType::Win) == "Win" && EnumName(WeaponSoundType::Reload) == "Reload");
static_assert(EnumName(NotiType::Weekend) == "Weekend" && EnumName(StepTrigger::AutoHide) == "AutoHide");
static_assert(ParseEnum<FireType>("Hold") == FireType::Hold && !ParseEnum<FireType>("hold"));
