/*
 * Tests SoundController's switches, one-shot effects, fades and music changes by game time and
 * source state. Make builds a controller with an effects source, a music source and clips of known
 * length; a test then calls it, advances the clock with Run and reads play state and volume from
 * the sources. The switches are kept in preferences, so a restart is played out by destroying the
 * controller, restarting the store and calling Make again. Checks sit a little before and after
 * the expected moment, since time advances in whole frames.
 */
#include "sound/SoundController.h"

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "support/TempPreferences.h"

namespace {

using engine::AudioClip;
using engine::AudioClipPtr;

AudioClipPtr Clip(const char* name, float seconds) {
    // The sample count sets the length: 0.1 s takes a tenth of kSampleRate samples. Their constant
    // value plays no part in the tests.
    return AudioClip::FromSamples(name, std::vector<float>(size_t(seconds * AudioClip::kSampleRate), 0.1f));
}

// A controller built like the template, with clips of known lengths; sounds play on the silent
// device (no output in use), which still tracks play state and clip ends.
class SoundControllerTest : public EngineTest {
protected:
    // Built as one construction, like a template instance: the controller wakes with its sources set.
    SoundController* Make() {
        // Holds back waking until EndConstruction. Without it the controller would wake in
        // AddComponent, before its sources and clips are assigned.
        engine::World::Current().BeginConstruction();
        engine::GameObject* object = engine::GameObject::Create("SoundController");
        auto* effects = engine::GameObject::Create("SoundSource");
        auto* music = engine::GameObject::Create("MusicSource");
        effects->transform().SetParent(&object->transform());
        music->transform().SetParent(&object->transform());
        auto* c = object->AddComponent<SoundController>();
        c->soundSource = effects->AddComponent<engine::AudioSource>();
        c->musicSource = music->AddComponent<engine::AudioSource>();
        c->effectSoundData = std::make_shared<SoundData>();
        // Only Click and the Uzi's fire sound exist on the effects side. The test for missing
        // clips relies on the rest being absent.
        c->effectSoundData->soundCollection[SoundType::Click] = click;
        c->effectSoundData->weaponFireSoundCollection[WeaponType::Uzi] = fire;
        c->musicData = std::make_shared<SoundData>();
        c->musicData->soundCollection[SoundType::Main] = song;
        c->musicData->soundCollection[SoundType::Background] = loopTrack;
        engine::World::Current().EndConstruction(); // wakes it: Init reads the switches
        return c;
    }
    // Steps until `seconds` of game time passed since now.
    void Run(double seconds) { driver.RunFor(seconds); }

    TempPreferences prefs;
    AudioClipPtr click = Clip("click", 0.1f);
    AudioClipPtr fire = Clip("fire", 0.3f);
    AudioClipPtr song = Clip("song", 1.0f);
    AudioClipPtr loopTrack = Clip("loop", 2.0f);
};

TEST_F(SoundControllerTest, FirstStartHasEverySwitchOnAndBothSourcesEnabled) {
    SoundController* c = Make();
    EXPECT_TRUE(c->IsSoundOn());
    EXPECT_TRUE(c->IsMusicOn());
    EXPECT_TRUE(c->IsVibrationOn());
    EXPECT_TRUE(c->soundSource->enabled());
    EXPECT_TRUE(c->musicSource->enabled());
}

// One row per switch, so all three go through the same steps. The setters are member function
// pointers, which std::function calls with the controller as first argument; a null sourceEnabled
// becomes an empty function that tests false.
struct SwitchCase {
    const char* key;
    std::function<void(SoundController&, bool)> set;
    std::function<bool(const SoundController&)> get;
    std::function<bool(const SoundController&)> sourceEnabled; // null for vibration
};

TEST_F(SoundControllerTest, EachSwitchIsWrittenAtOnceAndReadBackAfterARestart) {
    const SwitchCase cases[] = {
        {"sound", &SoundController::SetSoundOn, [](const SoundController& c) { return c.IsSoundOn(); },
         [](const SoundController& c) { return c.soundSource->enabled(); }},
        {"music", &SoundController::SetMusicOn, [](const SoundController& c) { return c.IsMusicOn(); },
         [](const SoundController& c) { return c.musicSource->enabled(); }},
        {"vibration", &SoundController::SetVibrationOn, [](const SoundController& c) { return c.IsVibrationOn(); },
         nullptr},
    };
    for (const SwitchCase& sc : cases) {
        SCOPED_TRACE(sc.key);
        // Each pass starts from the defaults, without the values that the previous switch left
        // behind.
        engine::Preferences::DeleteAll();
        SoundController* c = Make();
        sc.set(*c, false);
        EXPECT_EQ(engine::Preferences::GetInt(sc.key, -1), 0);
        if (sc.sourceEnabled) { EXPECT_FALSE(sc.sourceEnabled(*c)); }

        engine::Destroy(c->gameObject());
        // The step lets the destruction take effect before Make builds the next controller.
        driver.Step();
        prefs.Restart();
        SoundController* again = Make();
        // Read from a new controller, so the value can only have come from the preferences.
        EXPECT_FALSE(sc.get(*again));
        if (sc.sourceEnabled) { EXPECT_FALSE(sc.sourceEnabled(*again)); }

        sc.set(*again, true);
        EXPECT_EQ(engine::Preferences::GetInt(sc.key, -1), 1);
        engine::Destroy(again->gameObject());
        driver.Step();
    }
}

TEST_F(SoundControllerTest, SoundSwitchedOffBeforeARestartSilencesEveryEffect) {
    Make()->SetSoundOn(false);
    engine::Destroy(SoundController::Instance()->gameObject());
    driver.Step();
    prefs.Restart();
    SoundController* c = Make();
    c->PlayOneShot(SoundType::Click, 1.0f);
    c->PlayOneShot(click, 1.0f);
    c->PlayOneShotEffect(WeaponType::Uzi, WeaponSoundType::Fire, 1.0f);
    // Even the forms that ignore the switch stay silent, because a controller that wakes with
    // sound off has its effects source disabled.
    EXPECT_FALSE(c->soundSource->isPlaying());
}

// With the effects source enabled but the sound switch off, only the SoundType form checks the
// switch; the other forms depend on the source alone.
TEST_F(SoundControllerTest, OnlyTheSoundTypeOneShotHonoursTheSoundSwitch) {
    // A way to play a sound, and whether it is still heard when only the switch is off.
    struct Case {
        const char* name;
        std::function<void(SoundController&)> play;
        bool playsWithSwitchOff;
    };
    const Case cases[] = {
        {"PlayOneShot(SoundType, scale)", [](SoundController& c) { c.PlayOneShot(SoundType::Click, 1.0f); }, false},
        {"PlayOneShot(list)", [](SoundController& c) { c.PlayOneShot({SoundType::Click}); }, true},
        {"PlayOneShot(scale, list)", [](SoundController& c) { c.PlayOneShot(0.5f, {SoundType::Click}); }, true},
        {"PlayOneShot(clip, scale)", [this](SoundController& c) { c.PlayOneShot(click, 1.0f); }, true},
        {"PlayOneShotEffect(SoundType)", [](SoundController& c) { c.PlayOneShotEffect(SoundType::Click, 1.0f); }, true},
        {"PlayOneShotEffect(weapon)",
         [](SoundController& c) { c.PlayOneShotEffect(WeaponType::Uzi, WeaponSoundType::Fire, 1.0f); }, true},
    };
    SoundController* c = Make();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        c->soundSource->Stop();
        // This overload changes nothing but the switch, unlike SetSoundOn, which also disables the
        // source. That separates the two conditions.
        c->IsSoundOn(false); // the switch only: the source stays enabled
        k.play(*c);
        EXPECT_EQ(c->soundSource->isPlaying(), k.playsWithSwitchOff);
        // Stopped first, so that a playing source below can only be due to the second call. No
        // frame is stepped in this loop, so even the 0.1 s click cannot end before it is checked.
        c->soundSource->Stop();
        c->IsSoundOn(true);
        k.play(*c);
        EXPECT_TRUE(c->soundSource->isPlaying());
        // A disabled source plays nothing, whatever the form.
        c->soundSource->Stop();
        c->soundSource->SetEnabled(false);
        k.play(*c);
        EXPECT_FALSE(c->soundSource->isPlaying());
        // Enabled again for the next case, which would otherwise start with a mute source.
        c->soundSource->SetEnabled(true);
    }
}

TEST_F(SoundControllerTest, OneShotSetsTheSourceVolumeToTheScale) {
    SoundController* c = Make();
    c->PlayOneShot(SoundType::Click, 0.4f);
    // The scale becomes the volume of the source itself, so it remains in force after the shot
    // until something sets it again.
    EXPECT_FLOAT_EQ(c->soundSource->volume(), 0.4f);
}

TEST_F(SoundControllerTest, MissingClipsAreLoggedByTheirEnumerationNameAndPlayNothing) {
    SoundController* c = Make();
    engine::LogCapture log;
    // The Uzi has a fire clip but no reload clip, so the lookup must fail for the kind of sound,
    // not for the weapon.
    c->PlayOneShotEffect(WeaponType::Uzi, WeaponSoundType::Reload, 1.0f);
    c->PlayOneShot(SoundType::Win, 1.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SoundCollection does not have Uzi"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SoundCollection does not have Win"));
    EXPECT_FALSE(c->soundSource->isPlaying());
}

TEST_F(SoundControllerTest, EffectFadeWaitsThenFallsLinearlyToSilenceInAboutThreeSeconds) {
    SoundController* c = Make();
    c->PlayOneShotEffect(WeaponType::Uzi, WeaponSoundType::Fire, 1.0f);
    // The volume holds for about 0.8 s and then falls by 0.35 a second, so silence comes after 1 /
    // 0.35, about 2.86 s. At 2.75 s into the fall 0.04 is left; at 2.95 s the line would be below
    // zero, and the volume stops at 0.
    Run(0.75);
    EXPECT_FLOAT_EQ(c->soundSource->volume(), 1.0f);
    Run(0.05 + 1.0); // one second into the fall
    EXPECT_NEAR(c->soundSource->volume(), 1.0f - 0.35f, 0.03f);
    Run(1.0);
    EXPECT_NEAR(c->soundSource->volume(), 1.0f - 0.70f, 0.03f);
    Run(0.75); // 2.75 s into the fall: not yet silent
    EXPECT_GT(c->soundSource->volume(), 0.0f);
    Run(0.2);
    EXPECT_FLOAT_EQ(c->soundSource->volume(), 0.0f);
}

TEST_F(SoundControllerTest, ANewEffectRestoresTheVolumeThatAFadeLowered) {
    SoundController* c = Make();
    c->PlayOneShotEffect(WeaponType::Uzi, WeaponSoundType::Fire, 1.0f);
    Run(2.0);
    // After 2 s the fall has lasted about 1.2 s, which leaves 1 - 0.42 = 0.58. The check proves
    // that there is a lowered volume to restore.
    ASSERT_LT(c->soundSource->volume(), 0.7f);
    c->PlayOneShotEffect(WeaponType::Uzi, WeaponSoundType::Fire, 1.0f);
    EXPECT_FLOAT_EQ(c->soundSource->volume(), 1.0f);
}

TEST_F(SoundControllerTest, MusicFinishedActionRunsOnceWhenTheClipEnds) {
    SoundController* c = Make();
    int finished = 0;
    c->PlayMusic(SoundType::Main, [&] { ++finished; });
    EXPECT_TRUE(c->musicSource->isPlaying());
    // A looping clip would never end, and the action waits for the end.
    EXPECT_FALSE(c->musicSource->loop);
    Run(0.9);
    EXPECT_EQ(finished, 0);
    Run(0.2);
    EXPECT_EQ(finished, 1);
    Run(2.0);
    EXPECT_EQ(finished, 1);
}

TEST_F(SoundControllerTest, ANewPlayMusicTakesOverTheWaitSoOnlyItsActionRuns) {
    SoundController* c = Make();
    int first = 0, second = 0;
    c->PlayMusic(SoundType::Main, [&] { ++first; });
    Run(0.5);
    c->PlayMusic(SoundType::Main, [&] { ++second; }); // the song starts over: the first wait is void
    // Now at 1.2 s. The first wait would have been over at 1.0 s, while the restarted song runs
    // until 1.5 s, so neither action may have run yet.
    Run(0.7);
    EXPECT_EQ(first + second, 0);
    Run(0.5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    Run(2.0);
    EXPECT_EQ(second, 1);
}

TEST_F(SoundControllerTest, MusicChainThatReplaysItselfStopsWhenMusicIsSwitchedOff) {
    SoundController* c = Make();
    int plays = 0;
    // The lambda refers to the variable it is stored in, so that variable must stay alive as long
    // as the chain can still call it.
    std::function<void()> again = [&] {
        ++plays;
        c->PlayMusic(SoundType::Main, again);
    };
    c->PlayMusic(SoundType::Main, again);
    Run(2.5);
    EXPECT_EQ(plays, 2); // the clip lasts 1 s and was restarted at its end each time
    c->SetMusicOn(false);
    // Gives an action that was already due at the switch a moment to run, so the count taken next
    // is final.
    Run(0.1);
    const int atSwitch = plays;
    Run(3.0);
    EXPECT_EQ(plays, atSwitch);
    EXPECT_FALSE(c->musicSource->isPlaying());
}

TEST_F(SoundControllerTest, PlayMusicWithoutActionReturnsToThePreviousClipLooping) {
    SoundController* c = Make();
    // Only assigned, not played: this is the clip that the controller has to remember and come
    // back to.
    c->musicSource->clip = loopTrack;
    c->PlayMusic(SoundType::Main);
    Run(1.1); // the song ended; the previous clip fades back in
    Run(2.1);
    EXPECT_EQ(c->musicSource->clip, loopTrack);
    EXPECT_TRUE(c->musicSource->loop);
    EXPECT_TRUE(c->musicSource->isPlaying());
    EXPECT_NEAR(c->musicSource->volume(), SoundController::kReturnMusicVolume, 0.02f);
}

TEST_F(SoundControllerTest, BackgroundMusicDipsSwapsAndFadesUpAndAlwaysLoops) {
    SoundController* c = Make();
    c->musicSource->SetVolume(1.0f);
    c->musicSource->clip = song;
    c->musicSource->Play();
    // The volume falls from 1 to 0.1 in the first second, the clip is swapped at the bottom, and
    // the next second raises it to 0.8. Looping is expected although the last argument is false.
    c->ChangeBackgroundMusic(SoundType::Background, 0.8f, false);
    Run(0.5);
    EXPECT_NEAR(c->musicSource->volume(), 0.55f, 0.03f); // halfway from 1 to 0.1
    EXPECT_EQ(c->musicSource->clip, song);
    Run(0.55);
    EXPECT_EQ(c->musicSource->clip, loopTrack);
    Run(1.0);
    EXPECT_NEAR(c->musicSource->volume(), 0.8f, 0.02f);
    EXPECT_TRUE(c->musicSource->loop);
    Run(5.0); // longer than the clip: it loops
    EXPECT_TRUE(c->musicSource->isPlaying());
}

TEST_F(SoundControllerTest, StopMusicCancelsPendingCallbacksAndFades) {
    SoundController* c = Make();
    int finished = 0;
    c->PlayMusic(SoundType::Main, [&] { ++finished; });
    c->StopMusic();
    // Twice the length of the song, so an action that was still waiting would have run by now.
    Run(2.0);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(c->musicSource->isPlaying());
}

TEST_F(SoundControllerTest, DelayedSoundPlaysAfterItsDelay) {
    SoundController* c = Make();
    c->StartRoutine(c->IPlaySound({0.5f, click}));
    Run(0.4);
    EXPECT_FALSE(c->soundSource->isPlaying());
    // At 0.55 s the click has begun but not ended: it lasts only 0.1 s, so a check after 0.6 s
    // would find the source silent again.
    Run(0.15);
    EXPECT_TRUE(c->soundSource->isPlaying());
}

} // namespace
