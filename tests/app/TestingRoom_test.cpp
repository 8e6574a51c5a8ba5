// The testing room behind the menu, played as a player would: the real program headless, taps at the
// zombie's place on the screen.
#include <algorithm>
#include <filesystem>
#include <optional>

#include <unistd.h>

#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "app/UITemplates.h"
#include "battle/GameController.h"
#include "core/GameManager.h"
#include "core/PlayerProfile.h"
#include "core/SceneViewManager.h"
#include "enemies/EnemyBase.h"
#include "engine/automation/Automation.h"
#include "engine/camera/Camera.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "player/PlayerBase.h"
#include "player/WeaponBase.h"
#include "support/QuietLog.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFinger = 3;

class TestingRoomTest : public ::testing::Test {
protected:
    TestingRoomTest() {
        // A player who has done the tutorial: the menu takes taps at once.
        auto prefs = engine::PreferenceStore::Open((dir / "prefs.db").string());
        prefs->SetInt("c_t", 1);
    }
    ~TestingRoomTest() override { engine::Application::Reset(); }

    void Start() {
        options.headless = true;
        options.seed = 5;
        options.dataDir = dir.string();
        session = std::make_unique<app::GameSession>(options);
        std::string error;
        ASSERT_TRUE(session->Start(error)) << error;
    }
    bool Step() { return session->Frame(engine::HeadlessDriver::kDefaultStep); }
    void RunUntil(double seconds) {
        while (engine::Time::unscaledTime() < seconds && Step()) {
        }
    }

    // The zombies on show in the testing room (it lies apart from the battle strip, at x < -40).
    static std::vector<EnemyBase*> RoomZombies() {
        std::vector<EnemyBase*> found;
        for (EnemyBase* e : engine::FindObjectsOfType<EnemyBase>())
            if (e->gameObject()->activeInHierarchy() && e->transform().position().x < -40) found.push_back(e);
        return found;
    }
    static std::vector<EnemyBase*> Living(const std::vector<EnemyBase*>& zombies) {
        std::vector<EnemyBase*> living;
        for (EnemyBase* e : zombies)
            if (!e->CheckEnemyDie()) living.push_back(e);
        return living;
    }
    // A tap where the main camera shows the zombie's chest (a tank's head: its armour shields the
    // chest, and which kind comes next is drawn), or a point `rise` units above its feet.
    void TapOn(EnemyBase* zombie, std::optional<float> rise = std::nullopt) {
        const engine::Transform* chest = zombie->centerBody ? zombie->centerBody : &zombie->transform();
        if (const engine::Transform* head = zombie->transform().FindDeep("Head"); head && zombie->enemyType == EnemyType::Zombie3)
            chest = head;
        const glm::vec3 at = rise ? zombie->transform().position() + glm::vec3(0, *rise, 0) : chest->position();
        const glm::vec3 screen = engine::Camera::main()->WorldToScreenPoint(at);
        engine::Input::QueuePointer({kFinger, glm::vec2(screen), engine::PointerPhase::Down});
        Step();
        engine::Input::QueuePointer({kFinger, glm::vec2(screen), engine::PointerPhase::Up});
        Step();
    }

    QuietLog quiet;
    TempFolder dir{"room"}; // outlives the session, whose store is in it
    app::PlayOptions options;
    std::unique_ptr<app::GameSession> session;
};

TEST_F(TestingRoomTest, TapsOnTheZombieKillItPayAndBringExactlyOneNewZombie) {
    Start();
    RunUntil(4.0);
    ASSERT_EQ(SceneViewManager::Instance()->sceneView, SceneViewType::RoomTesting);
    const std::vector<EnemyBase*> first = RoomZombies();
    ASSERT_EQ(first.size(), 1u);
    EnemyBase* target = first.front();
    for (int kill = 1; kill <= 2; ++kill) {
        const int money = GameManager::Instance()->PlayerProfile()->Money;
        const int hp = target->Hp;
        // A zombie that has just come walks in: the first taps may still land before it stands.
        for (int tap = 0; tap < 3 && target->Hp == hp; ++tap) {
            TapOn(target);
            RunUntil(engine::Time::unscaledTime() + 0.5);
        }
        EXPECT_LT(target->Hp, hp) << "kill " << kill << ": a tap on the zombie hits it";
        for (int tap = 0; tap < 60 && !target->CheckEnemyDie(); ++tap) {
            TapOn(target);
            RunUntil(engine::Time::unscaledTime() + 0.5);
        }
        ASSERT_TRUE(target->CheckEnemyDie()) << "kill " << kill << ": 60 taps never killed the zombie";
        const int paid = GameManager::Instance()->PlayerProfile()->Money - money;
        EXPECT_GE(paid, 10) << "kill " << kill;
        EXPECT_LE(paid, 14) << "kill " << kill;
        // The newcomer walks in for 3 s (it may be the fallen one, back from the pool).
        RunUntil(engine::Time::unscaledTime() + 4.0);
        const std::vector<EnemyBase*> living = Living(RoomZombies());
        ASSERT_EQ(living.size(), 1u) << "kill " << kill << " brings exactly one new zombie";
        target = living.front();
    }
}

TEST_F(TestingRoomTest, KillsInBattleBringNoZombieToTheRoom) {
    options.level = 1;
    options.bot = "strong";
    Start();
    RunUntil(2.0);
    const std::size_t before = RoomZombies().size();
    RunUntil(60.0);
    ASSERT_EQ(SceneViewManager::Instance()->sceneView, SceneViewType::GamePlay);
    ASSERT_GT(GameManager::Instance()->PlayerProfile()->Money, PlayerProfile::kDefaultMoney) << "the bot killed nothing";
    EXPECT_LE(RoomZombies().size(), before);
}

TEST_F(TestingRoomTest, TapsOnTheArsenalsPreviewDoNotReachTheOfficerInTheRoomBehindIt) {
    Start();
    RunUntil(4.0);
    PlayerBase* officer = GameController::Instance()->playerController();
    ASSERT_TRUE(officer && officer->equippedWeapon);
    const auto arsenal = engine::Automation::LocateElement("ArsenalBtn");
    ASSERT_TRUE(arsenal);
    engine::Input::QueuePointer({kFinger, *arsenal, engine::PointerPhase::Down});
    engine::Input::QueuePointer({kFinger, *arsenal, engine::PointerPhase::Up});
    RunUntil(5.5);
    const int rounds = officer->equippedWeapon->GetAmmunitionCurrent();
    // In the arsenal's clear part, where the preview officer stands.
    engine::RectTransform* preview = engine::UISystem::FindElement(app::kShopPreviewArea);
    ASSERT_TRUE(preview);
    const glm::vec2 there = preview->worldRect().center();
    engine::Input::QueuePointer({kFinger, there, engine::PointerPhase::Down});
    Step();
    engine::Input::QueuePointer({kFinger, there, engine::PointerPhase::Up});
    RunUntil(6.5);
    EXPECT_EQ(officer->equippedWeapon->GetAmmunitionCurrent(), rounds) << "the tap was the arsenal's";

    const auto back = engine::Automation::LocateElement("BackBtnShop");
    ASSERT_TRUE(back);
    engine::Input::QueuePointer({kFinger, *back, engine::PointerPhase::Down});
    engine::Input::QueuePointer({kFinger, *back, engine::PointerPhase::Up});
    RunUntil(8.0);
    TapOn(RoomZombies().front());
    RunUntil(8.5);
    EXPECT_LT(officer->equippedWeapon->GetAmmunitionCurrent(), rounds) << "with the arsenal closed the tap fires";
}

struct TapCase {
    const char* name;
    float rise;  // above the zombie's feet, in world units (it stands about 9.4 tall)
};
[[maybe_unused]] void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class TestingRoomTapTest : public TestingRoomTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TestingRoomTapTest, ATapAnywhereOnTheZombieHitsIt) {
    Start();
    RunUntil(4.0);
    EnemyBase* zombie = RoomZombies().front();
    const int hp = zombie->Hp;
    TapOn(zombie, GetParam().rise);
    RunUntil(engine::Time::unscaledTime() + 0.5);
    EXPECT_LT(zombie->Hp, hp);
}

INSTANTIATE_TEST_SUITE_P(Heights, TestingRoomTapTest,
                         ::testing::Values(TapCase{"Shins", 1.0f}, TapCase{"Knees", 2.5f}, TapCase{"Waist", 4.0f},
                                           TapCase{"Chest", 6.0f}, TapCase{"Shoulders", 7.5f}, TapCase{"Head", 8.5f},
                                           TapCase{"Crown", 9.1f}),
                         [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

} // namespace
