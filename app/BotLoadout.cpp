/*
 * Turns a loadout text into a choice of two guns and puts them into the player's profile. Parse
 * settles the kind and, for named guns, the slots; a choice by strength waits for Guns, because
 * prices, damage and earnings depend on the content and the level. Apply collects that content
 * from the game manager, asks Guns, writes the slots, and then brings the bottom bar and the
 * battle weapon into line with them.
 */
#include "app/BotLoadout.h"

#include <sstream>

#include "core/ContentAssets.h"
#include "core/GameManager.h"
#include "core/PlayerProfile.h"
#include "ui/BottomBar.h"
#include "ui/GamePlayPanel.h"
#include "ui/PanelCalls.h"
#include "ui/UIMainManager.h"

namespace {

// Seconds a reload takes a player, near enough for ranking guns (the clip plus the settling).
constexpr float kReloadSeconds = 2.0f;

std::string GunNames() {
    std::string names;
    // Counts up from 1 and stops at the first value without a member, so the list relies on the
    // guns' values having no gaps.
    for (int v = 1; EnumFromValue<WeaponType>(v); ++v) names += (names.empty() ? "" : ", ") + std::string(EnumName(*EnumFromValue<WeaponType>(v)));
    return names;
}

// None is a member of the enum but no gun to name, so it is refused just like an unknown name.
std::optional<WeaponType> Gun(const std::string& name) {
    auto gun = ParseEnum<WeaponType>(name);
    if (!gun || *gun == WeaponType::None) return std::nullopt;
    return gun;
}

} // namespace

std::optional<BotLoadout> BotLoadout::Parse(const std::string& text, std::string& error) {
    BotLoadout loadout;
    if (text == "profile") return loadout;
    if (text == "best") {
        loadout.kind = Kind::Best;
        return loadout;
    }
    std::stringstream in(text);
    std::string first, second, extra;
    std::getline(in, first, ',');
    std::getline(in, second, ',');
    std::getline(in, extra);
    auto a = Gun(first);
    auto b = second.empty() ? std::optional<WeaponType>(WeaponType::None) : Gun(second);
    // "X," leaves the second piece empty just as a plain "X" does; only the comma in the text
    // tells them apart, hence the last test. A third name ends up in extra.
    if (!a || !b || !extra.empty() || (second.empty() && text.find(',') != std::string::npos)) {
        error = "loadout '" + text + "': use best, profile, or GUN or GUN,GUN with the guns " + GunNames();
        return std::nullopt;
    }
    loadout.kind = Kind::Named;
    loadout.slot1 = *a;
    loadout.slot2 = *b;
    return loadout;
}

float BotLoadout::SustainedDamage(const ContentAssets& content, WeaponType weapon) {
    const auto& rows = content.weaponData.rawWeapons;
    // Value 1 is row 0. A value of 0 would wrap to a huge index, which the bounds test below
    // refuses.
    const size_t row = static_cast<size_t>(EnumValue(weapon)) - 1;
    if (weapon == WeaponType::None || row >= rows.size()) return 0.0f;
    return SustainedDamage(rows[row], content.gameConfig.dataWeaponX);
}

// Averages one whole magazine over the time to fire and replace it. Ten rounds of damage 5 at a
// FireRate of 0.2 and a scale of 1 give 50 damage in 2 + 2 seconds, so 12.5 a second.
float BotLoadout::SustainedDamage(const RawWeapon& w, float damageScale) {
    const float magazine = static_cast<float>(w.AmmunitionCount);
    const float seconds = magazine * w.FireRate + kReloadSeconds;
    return seconds > 0.0f ? static_cast<float>(w.Damage) * damageScale * magazine / seconds : 0.0f;
}

// Level 0 yields just the starting money; gameLevel 2 adds levels 0 and 1. Levels past the end of
// the content add nothing.
int BotLoadout::MoneyBefore(const ContentAssets& content, int gameLevel) {
    int money = PlayerProfile::kDefaultMoney;
    const int meanPay = (GamePlayPanel::kMinReward + GamePlayPanel::kMaxReward) / 2;
    const auto& levels = content.levelData.levels;
    for (int l = 0; l < gameLevel && l < static_cast<int>(levels.size()); ++l)
        money += content.moneyData.GetMoney(true, l) + levels[static_cast<size_t>(l)].GetTotalEnemyInLevel() * meanPay;
    return money;
}

std::optional<std::pair<WeaponType, WeaponType>> BotLoadout::Guns(const ContentAssets& content, int gameLevel) const {
    if (kind == Kind::Profile) return std::nullopt;
    if (kind == Kind::Named) return std::pair{slot1, slot2};
    const int money = MoneyBefore(content, gameLevel);
    std::pair<WeaponType, WeaponType> best{WeaponType::None, WeaponType::None};
    // Starting below zero lets even a gun of strength 0 fill an empty slot; the strict comparison
    // below keeps the first of equally strong guns.
    float bestPistol = -1.0f, bestOther = -1.0f;
    for (const auto& [category, guns] : content.weaponArsenalData.WeaponArsenalDict) {
        for (WeaponType gun : guns) {
            const size_t row = static_cast<size_t>(EnumValue(gun)) - 1;
            if (row >= content.weaponData.rawWeapons.size() || content.weaponData.rawWeapons[row].Price > money) continue;
            const float strength = SustainedDamage(content, gun);
            float& bar = category == WeaponCategoryType::Pisol ? bestPistol : bestOther;
            WeaponType& slot = category == WeaponCategoryType::Pisol ? best.first : best.second;
            if (strength > bar) bar = strength, slot = gun;
        }
    }
    return best;
}

void BotLoadout::Apply(GameManager& manager, std::optional<int> gameLevel) const {
    ::PlayerProfile* profile = manager.PlayerProfile();
    if (!profile) return;
    // These five parts are what Guns and its helpers read; a further read there needs its line
    // here too.
    ContentAssets content;
    content.gameConfig = manager.gameConfig;
    content.weaponData = manager.weaponData;
    content.levelData = manager.levelData;
    content.weaponArsenalData = manager.weaponArsenalData;
    content.moneyData = manager.moneyData;
    auto guns = Guns(content, gameLevel.value_or(profile->GameLevel));
    if (!guns) return;
    // Slot 1 keeps its present gun when no pistol was affordable, whereas slot 2 is written even
    // with None, which is how a single named gun empties it.
    if (guns->first != WeaponType::None) profile->WeaponProfile.SetEquipSlot1(guns->first);
    profile->WeaponProfile.SetEquipSlot2(guns->second);
    if (UIMainManager* root = UIMainManager::Instance(); root && root->bottomBar) {
        root->bottomBar->AddWeaponEquip();
        root->bottomBar->ShowSwapForSlots();
    }
    // Read back from the profile, not from guns, since slot 1 may have been left as it was.
    PanelCalls::SetBattleWeapon(static_cast<WeaponType>(profile->WeaponProfile.weaponEquips.at(0)));
}
