/*
 * Turns named clip events into calls on the owning officer or into gun sounds. Awake registers one
 * handler for each event name, and each handler forwards to the method of that name. The owner can
 * be replaced when a model is equipped, so it is read when the event arrives, and an event without
 * an owner does nothing.
 */
#include "player/PlayerAnimation.h"

#include "player/PlayerBase.h"
#include "player/WeaponBase.h"
#include "sound/SoundController.h"

namespace {
void PlayGunSound(PlayerBase* player, WeaponSoundType sound) {
    // The sound is chosen by the gun held when the event fires, so it needs both an owner and an
    // equipped weapon.
    SoundController* controller = SoundController::Instance();
    if (!controller || !player || !player->equippedWeapon) return;
    controller->PlayOneShotEffect(player->equippedWeapon->weaponType, sound, 1.0f);
}
} // namespace

void PlayerAnimation::Awake() {
    // Clip events call these by name.
    const std::pair<const char*, void (PlayerAnimation::*)()> events[] = {
        {"Reload", &PlayerAnimation::Reload},
        {"Kick", &PlayerAnimation::Kick},
        {"KickTakeDamage", &PlayerAnimation::KickTakeDamage},
        {"KickEnded", &PlayerAnimation::KickEnded},
        {"SwapDone", &PlayerAnimation::SwapDone},
        {"EndFrameSwapAnimation", &PlayerAnimation::EndFrameSwapAnimation},
        {"LoadedUp", &PlayerAnimation::LoadedUp},
        {"ClipIn", &PlayerAnimation::ClipIn},
        {"ClipOut", &PlayerAnimation::ClipOut},
    };
    // The names must match kEventFunctions in the header, which is the list the content check
    // accepts.
    for (const auto& [name, method] : events)
        RegisterMessage(name, [this, m = method](const engine::MessageArg&) { (this->*m)(); }); // clang 14 cannot capture a binding
}

void PlayerAnimation::Reload() { if (player) player->AnimationEndedReload(); }
void PlayerAnimation::Kick() { if (player) player->AnimationKick(); }
void PlayerAnimation::KickTakeDamage() { if (player) player->TakeDamageKickPlayer(); }
void PlayerAnimation::KickEnded() { if (player) player->AnimationEndedKick(); }
void PlayerAnimation::SwapDone() { if (player) player->AnimationEndedSwap(); }
void PlayerAnimation::EndFrameSwapAnimation() { if (player) player->AnimationSwapEndCallback(); }
void PlayerAnimation::LoadedUp() { PlayGunSound(player, WeaponSoundType::Reload); }
void PlayerAnimation::ClipIn() { PlayGunSound(player, WeaponSoundType::ClipIn); }
void PlayerAnimation::ClipOut() { PlayGunSound(player, WeaponSoundType::ClipOut); }
