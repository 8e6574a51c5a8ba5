/*
 * Synthesizes the game's sound effects and music from recipes in code and registers the template
 * that plays them. EffectClips and MusicClips each fill a SoundData once, when
 * RegisterSoundTemplates runs; the template's factory keeps both and gives them to each
 * SoundController it builds. A state contributor registered alongside reports the sound switches
 * and the current music to the automation layer.
 */
#include "app/SoundTemplates.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/automation/Automation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "sound/SoundController.h"

namespace app {
namespace {

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::GunshotRecipe;
using engine::Hit;
using engine::SoundSynth;

// The recipe is captured by value, so the generator does not depend on the caller's copy, which in
// EffectClips lives only as long as the loop. The sample rate is supplied when the generator is
// called.
AudioClipPtr Shot(const char* name, const GunshotRecipe& r) {
    return AudioClip::Synthesized(name, r.seconds, [r](int rate) { return SoundSynth::Gunshot(r, rate); });
}

// The same length goes to the clip and to the synthesizer, so the two cannot disagree.
AudioClipPtr Parts(const char* name, std::vector<Hit> hits, float seconds) {
    return AudioClip::Synthesized(name, seconds,
                                  [hits, seconds](int rate) { return SoundSynth::Mechanical(hits, seconds, rate); });
}

// Each gun sounds like itself: pistols snap, the magnum booms, the sub-machine guns are short and
// bright, the rifles crack with a long echo, the shotguns are deep and wide.
struct GunSound {
    // Key for the four clip collections in EffectClips, and the source of the clips' names.
    WeaponType weapon;
    GunshotRecipe fire;
    float partsPitch; // bigger guns have heavier parts
};

// The inner braces fill GunshotRecipe by position, so its field order has to agree with the column
// heads below. A weapon without a row here gets no clips from EffectClips.
std::vector<GunSound> GunSounds() {
    //                      seconds decay bright thump  thumpG crack tail  tailDecay
    return {
        {WeaponType::M1911, {0.30f, 0.030f, 0.55f, 120.0f, 0.55f, 0.6f, 0.20f, 0.14f}, 1.1f},
        {WeaponType::Baretta9, {0.26f, 0.022f, 0.70f, 150.0f, 0.40f, 0.7f, 0.18f, 0.12f}, 1.2f},
        {WeaponType::Magnum357, {0.55f, 0.060f, 0.45f, 70.0f, 0.90f, 0.8f, 0.35f, 0.28f}, 0.9f},
        {WeaponType::Mp5, {0.18f, 0.018f, 0.65f, 140.0f, 0.35f, 0.5f, 0.12f, 0.08f}, 1.15f},
        {WeaponType::Uzi, {0.15f, 0.014f, 0.85f, 170.0f, 0.30f, 0.6f, 0.10f, 0.06f}, 1.25f},
        {WeaponType::Ak47, {0.40f, 0.040f, 0.50f, 95.0f, 0.70f, 0.9f, 0.30f, 0.22f}, 0.95f},
        {WeaponType::M4a1, {0.34f, 0.032f, 0.72f, 110.0f, 0.55f, 0.9f, 0.26f, 0.18f}, 1.0f},
        {WeaponType::ScarL, {0.38f, 0.036f, 0.60f, 100.0f, 0.65f, 1.0f, 0.30f, 0.20f}, 0.95f},
        {WeaponType::Remington870, {0.70f, 0.080f, 0.35f, 60.0f, 1.00f, 0.7f, 0.40f, 0.35f}, 0.8f},
        {WeaponType::AA12, {0.50f, 0.065f, 0.42f, 65.0f, 0.90f, 0.7f, 0.32f, 0.25f}, 0.85f},
    };
}

// Makes four clips for each of the ten guns, plus the click and the win fanfare: 42 in all.
std::shared_ptr<SoundData> EffectClips() {
    auto data = std::make_shared<SoundData>();
    for (const GunSound& g : GunSounds()) {
        const std::string name(EnumName(g.weapon));
        const float p = g.partsPitch;
        data->weaponFireSoundCollection[g.weapon] = Shot(("fire_" + name).c_str(), g.fire);
        // The second number of each hit scales with the gun's partsPitch. For the magnum, p = 0.9
        // gives 1.17 and then 0.72, high to low.
        data->weaponClipOutSoundCollection[g.weapon] =
            Parts(("clip_out_" + name).c_str(), {{0.0f, p * 1.3f, 0.7f}, {0.09f, p * 0.8f, 1.0f}}, 0.25f);
        // The reverse of taking the clip out, low to high: the magnum gets 0.63 and then 1.26.
        data->weaponClipInSoundCollection[g.weapon] =
            Parts(("clip_in_" + name).c_str(), {{0.0f, p * 0.7f, 1.0f}, {0.05f, p * 1.4f, 0.8f}}, 0.22f);
        // Three hits instead of two; for the magnum they come to 0.9, 0.765 and 1.35.
        data->weaponReloadSoundCollection[g.weapon] =
            Parts(("reload_" + name).c_str(), {{0.0f, p * 1.0f, 0.9f}, {0.16f, p * 0.85f, 1.0f}, {0.2f, p * 1.5f, 0.5f}}, 0.4f);
    }
    // The length 0.08 is written twice, for the clip and for the blip, and both have to change
    // together.
    data->soundCollection[SoundType::Click] =
        AudioClip::Synthesized("click", 0.08f, [](int rate) { return SoundSynth::Blip(1400.0f, 0.08f, rate); });
    // A rising fanfare: C, E, G, then the high C held.
    const std::vector<engine::Note> win = {{3, 0, 0.5f}, {7, 0.5f, 0.5f}, {10, 1, 0.5f}, {15, 1.5f, 2}};
    // The length is computed from the same notes and the same 140 that the melody is rendered
    // with; changing one alone would give a length meant for another tune.
    data->soundCollection[SoundType::Win] = AudioClip::Synthesized(
        "win", SoundSynth::MelodySeconds(win, 140), [win](int rate) { return SoundSynth::Melody(win, 140, rate); });
    return data;
}

std::shared_ptr<SoundData> MusicClips() {
    auto data = std::make_shared<SoundData>();
    engine::MusicRecipe main;
    main.bpm = 116;
    main.bars = 8;
    main.chordRoots = {0, 0, -4, -4, -7, -7, -2, -5}; // A minor, F, D minor, G: tense and driving
    // The menu's music plays in the main scene's first frame: a window's game makes it meanwhile.
    data->soundCollection[SoundType::Main] = AudioClip::SynthesizedAhead(
        "music_main", SoundSynth::MusicSeconds(main), [main](int rate) { return SoundSynth::Music(main, rate); });
    // Copied once the main theme is fully set, so the calm version shares its bars and chords and
    // differs only in tempo, drums and lead. A later change to those shared values alters both
    // pieces.
    engine::MusicRecipe calm = main;
    calm.bpm = 90;
    calm.drums = 0.3f;
    calm.lead = 0.5f;
    data->soundCollection[SoundType::Background] = AudioClip::Synthesized(
        "music_background", SoundSynth::MusicSeconds(calm), [calm](int rate) { return SoundSynth::Music(calm, rate); });
    return data;
}

// The switches under their preference keys, and what the music source plays.
void WriteSoundState(nlohmann::json& state) {
    // Before a SoundController exists the state holds an explicit null, so a reader can tell "no
    // sound yet" from "switched off".
    const SoundController* s = SoundController::Instance();
    if (!s) {
        state["sound"] = nullptr;
        return;
    }
    // May be null, as may its clip: the entries below then read false and an empty name.
    const engine::AudioSource* music = s->musicSource;
    state["sound"] = {{SoundController::kSoundKey, s->IsSoundOn()},
                      {SoundController::kMusicKey, s->IsMusicOn()},
                      {SoundController::kVibrationKey, s->IsVibrationOn()},
                      {"musicPlaying", music && music->isPlaying()},
                      {"musicClip", music && music->clip ? music->clip->name() : ""}};
}

} // namespace

// Returns the main theme, the one clip here that is made ahead, so the caller can get at it
// without a SoundController.
engine::AudioClipPtr RegisterSoundTemplates() {
    engine::Automation::AddStateContributor("sound", WriteSoundState);
    // The clips are made once per run and shared by every instance of the template.
    auto effects = EffectClips();
    auto music = MusicClips();
    // The factory holds shared pointers by value, which keeps the clips alive after this function
    // returns. Each call builds a new object with two children but makes no new clips.
    engine::Templates::Register("SoundController", [effects, music] {
        engine::GameObject* object = engine::GameObject::Create("SoundController");
        engine::GameObject* effectsObject = engine::GameObject::Create("SoundSource");
        engine::GameObject* musicObject = engine::GameObject::Create("MusicSource");
        effectsObject->transform().SetParent(&object->transform());
        musicObject->transform().SetParent(&object->transform());
        auto* controller = object->AddComponent<SoundController>();
        controller->soundSource = effectsObject->AddComponent<engine::AudioSource>();
        controller->musicSource = musicObject->AddComponent<engine::AudioSource>();
        // Only the music source loops; effects have a source of their own, which this setting does
        // not touch.
        controller->musicSource->loop = true;
        controller->effectSoundData = effects;
        controller->musicData = music;
        controller->waitToChangeMusic = 1.0f;
        return object;
    });
    return music->GetSound(SoundType::Main);
}

} // namespace app
