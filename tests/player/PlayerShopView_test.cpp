// The arsenal's preview officer: two seconds of idling, two of demonstration shots at the shown
// gun's rate, over and over; a change of gun restarts the cycle; it is heard only with the shop open.
#include <gtest/gtest.h>

#include "app/SoundTemplates.h"
#include "core/events/EndOpenShopEvent.h"
#include "core/events/OnEquipWeaponEvent.h"
#include "core/events/StartOpenShopEvent.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "player/PlayerShopView.h"
#include "sound/SoundController.h"
#include "support/PoliceWorld.h"

namespace {
using Corvane::Core::Runtime::EventManager::EventManager;

class PlayerShopViewTest : public PoliceWorld {
protected:
    void SetUpShop() {
        BuildScene();
        app::RegisterSoundTemplates();
        engine::Templates::Instantiate("SoundController");
        shop = engine::Templates::Instantiate(app::kShopPreviewTemplate)->GetComponent<PlayerShopView>();
        driver.Step(1);  // its first frame
    }
    // Runs `seconds` and returns the game times of the demonstration shots.
    std::vector<double> Shots(float seconds) {
        std::vector<double> times;
        float last = shop->fireRateTimer;
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            driver.Step(1);
            // A shot restarts the timer and counts this frame; the end of a phase leaves it at 0.
            if (shop->fireRateTimer < last && shop->fireRateTimer > 0.0f) times.push_back(engine::Time::time());
            last = shop->fireRateTimer;
        }
        return times;
    }
    PlayerShopView* shop = nullptr;
};

TEST_F(PlayerShopViewTest, AGunIdlesTwoSecondsThenFiresTwoSecondsAtItsRateAndAChangeRestartsTheCycle) {
    SetUpShop();
    EventManager::Instance().Raise(OnEquipWeaponEvent(WeaponType::Mp5));
    ASSERT_EQ(shop->currentWeapon, WeaponType::Mp5);
    EXPECT_EQ(controller->weaponEquip, WeaponType::Mp5) << "the next battle's gun";
    ASSERT_FLOAT_EQ(shop->fireRate, 0.1f);
    const double changed = engine::Time::time();

    const std::vector<double> shots = Shots(4.3f);
    ASSERT_FALSE(shots.empty());
    EXPECT_GE(shots.front() - changed, 2.0 + 0.1) << "the change settles, then a whole idle phase";
    EXPECT_LE(shots.size(), 11u);
    EXPECT_GE(shots.size(), 9u);
    for (size_t i = 1; i < shots.size(); ++i) {
        EXPECT_GT(shots[i] - shots[i - 1], 0.18 - 1e-6) << "shot " << i;
        EXPECT_LE(shots[i] - shots[i - 1], 0.18 + 1.0 / 60.0 + 1e-6) << "shot " << i;
    }
    EXPECT_LE(shots.back() - shots.front(), 2.0) << "one firing phase";

    // The gun already shown changes nothing: the cycle runs on into its next firing phase.
    EventManager::Instance().Raise(OnEquipWeaponEvent(WeaponType::Mp5));
    EXPECT_FALSE(shop->IsWeaponSwap);
    const std::vector<double> next = Shots(2.5f);
    ASSERT_FALSE(next.empty());
    EXPECT_GE(next.front() - shots.back(), 2.0) << "an idle phase between the bursts";
}

TEST_F(PlayerShopViewTest, TheDemonstrationIsHeardOnlyWhileTheShopIsOpen) {
    SetUpShop();
    engine::AudioSource* effects = SoundController::Instance()->soundSource;
    ASSERT_NE(effects, nullptr);
    bool heardClosed = false;
    for (int i = 0; i < 5 * 60; ++i) {
        driver.Step(1);
        heardClosed = heardClosed || effects->isPlaying();
    }
    EXPECT_FALSE(heardClosed) << "shop closed: silent";

    EventManager::Instance().Raise(StartOpenShopEvent());
    bool heardOpen = false;
    for (int i = 0; i < 5 * 60; ++i) {
        driver.Step(1);
        heardOpen = heardOpen || effects->isPlaying();
    }
    EXPECT_TRUE(heardOpen);

    EventManager::Instance().Raise(EndOpenShopEvent());
    RunFrames(60);  // the last shot dies away
    bool heardAfter = false;
    for (int i = 0; i < 5 * 60; ++i) {
        driver.Step(1);
        heardAfter = heardAfter || effects->isPlaying();
    }
    EXPECT_FALSE(heardAfter);
}

} // namespace
