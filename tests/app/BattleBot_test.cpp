// The bot as a player model: its skill names, and what it does with them in real headless runs of
// the shipped content (the testing room, a tank).
#include "app/BattleBot.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "app/PlayOptions.h"
#include "engine/automation/Automation.h"
#include "engine/automation/Trace.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/platform/Application.h"
#include "support/QuietLog.h"

namespace fs = std::filesystem;

namespace {

// One row of the parse table: `name` labels the test case, `text` goes to ParseSkill, and an empty
// `value` means the text must be refused.
struct SkillText {
    const char* name;
    const char* text;
    std::optional<float> value;
};
class BattleBotSkill : public ::testing::TestWithParam<SkillText> {};

// Comparing whole optionals checks acceptance and value at once: "0" must give a present 0.0f,
// which is not equal to a refusal. Float equality is exact here, so "0.7" has to parse to the very
// float of the literal 0.7f.
TEST_P(BattleBotSkill, ReadsTheNamedSkillsAndNumbersInTheUnitRangeOnly) {
    EXPECT_EQ(BattleBot::ParseSkill(GetParam().text), GetParam().value);
}

// Both ends of the range are accepted and a number on either side of it is refused. "0.5x" shows
// that a good number at the front is not enough, and "Strong" that the names are case-sensitive.
// The row names become test names, so a new row needs a unique one of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Texts, BattleBotSkill,
                         ::testing::Values(SkillText{"weak", "weak", 0.25f}, SkillText{"medium", "medium", 0.5f},
                                           SkillText{"strong", "strong", 0.9f}, SkillText{"zero", "0", 0.0f},
                                           SkillText{"one", "1", 1.0f}, SkillText{"between", "0.7", 0.7f},
                                           SkillText{"above_one", "1.5", std::nullopt},
                                           SkillText{"negative", "-0.1", std::nullopt},
                                           SkillText{"trailing_text", "0.5x", std::nullopt},
                                           SkillText{"empty", "", std::nullopt},
                                           SkillText{"capitalised", "Strong", std::nullopt}),
                         [](const ::testing::TestParamInfo<SkillText>& info) { return std::string(info.param.name); });

// Only the order is checked, so the reaction times and spreads can be retuned freely as long as
// strong stays below medium and medium below weak in both.
TEST(BattleBotModel, MoreSkillReactsSoonerAndTouchesCloser) {
    EXPECT_LT(BattleBot::ReactionSeconds(BattleBot::kStrong), BattleBot::ReactionSeconds(BattleBot::kMedium));
    EXPECT_LT(BattleBot::ReactionSeconds(BattleBot::kMedium), BattleBot::ReactionSeconds(BattleBot::kWeak));
    EXPECT_LT(BattleBot::AimSpread(BattleBot::kStrong), BattleBot::AimSpread(BattleBot::kMedium));
    EXPECT_LT(BattleBot::AimSpread(BattleBot::kMedium), BattleBot::AimSpread(BattleBot::kWeak));
    EXPECT_GT(BattleBot::AimSpread(1.0f), 0.0f) << "even the best finger is not a point";
}

// Plays whole sessions on a data folder of the test's own. The folder outlives each session, so a
// second run in the same test carries on from the first one's saved data unless the test deletes
// it.
class BattleBotRun : public ::testing::Test {
protected:
    BattleBotRun() {
        // The process id and the test name together keep tests running in parallel out of each
        // other's folders; the removal below clears what an earlier process with the same id may
        // have left.
        dir = fs::temp_directory_path() / ("precinct-bot-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    ~BattleBotRun() override {
        engine::Application::Reset();
        fs::remove_all(dir);
    }

    struct Run {
        engine::RunResult result;
        int armourHits = 0;
        // Simulated time, not wall time: traced frames times the fixed step, so the speed of the
        // machine does not change it.
        double battleSeconds = 0;
    };
    // Takes the options by value, so the headless flag and data folder set here do not reach the
    // caller, who can change one field and play again.
    Run PlayAndTrace(app::PlayOptions options) {
        options.headless = true;
        options.dataDir = (dir / "data").string();
        app::GameSession session(options);
        std::string error;
        EXPECT_TRUE(session.Start(error)) << error;
        // The condition does all the work: each call advances one fixed step, and false ends the
        // run.
        while (session.Frame(engine::HeadlessDriver::kDefaultStep)) {
        }
        // The figures are copied into `run` before Finish closes the session.
        Run run{engine::Automation::Result(), engine::Trace::Count("armour"),
                static_cast<double>(engine::Trace::frames()) * engine::HeadlessDriver::kDefaultStep};
        session.Finish();
        return run;
    }
    // Plays like PlayAndTrace, for tests that need only the outcome and the money.
    engine::RunResult Play(app::PlayOptions options) {
        options.headless = true;
        options.dataDir = (dir / "data").string();
        app::GameSession session(options);
        std::string error;
        EXPECT_TRUE(session.Start(error)) << error;
        while (session.Frame(engine::HeadlessDriver::kDefaultStep)) {
        }
        const engine::RunResult result = engine::Automation::Result();
        session.Finish();
        return result;
    }
    // The fixed seed gives runs being compared the same start, so that a difference comes from
    // what the test changed between them.
    static app::PlayOptions Level(int level, const std::string& bot) {
        app::PlayOptions o;
        o.level = level;
        o.bot = bot;
        o.seed = 17;
        o.seconds = 300.0;
        return o;
    }
    static fs::path ShippedContent() {
        const char* d = std::getenv("PRECINCT_CONTENT_DIR");
        // "content" is appended only to the source folder, so the environment variable has to name
        // the content folder itself.
        return d ? fs::path(d) : fs::path(PRECINCT_SOURCE_DIR) / "content";
    }

    QuietLog quiet;
    fs::path dir;
};

// All four runs share one data folder, and the order matters: the won level is saved first, then
// the room is played on that profile. Leaving `level` unset is what starts these later runs in the
// menu.
TEST_F(BattleBotRun, PlaysTheTestingRoomWhenNoBattleRunsAndEveryKillThereIsPaid) {
    ASSERT_EQ(Play(Level(1, "strong")).outcome, "win"); // past the tutorial, so the menu stands over the room
    app::PlayOptions room;
    room.seconds = 30.0;
    room.seed = 5;
    room.bot = "none";
    // The baseline comes from a room run without a bot rather than from the won level, so the
    // comparisons below are between runs of the same kind.
    const int before = Play(room).money;
    EXPECT_EQ(Play(room).money, before) << "nobody shoots in the room without a player";
    room.bot = "strong";
    // The margin is strict: with 150 before, 170 fails and 171 passes.
    EXPECT_GT(Play(room).money, before + 20) << "the bot's kills in the room pay";
}

TEST_F(BattleBotRun, ASkilledPlayerShootsALoneTankPastItsArmourAndKillsItSooner) {
    const fs::path content = dir / "content";
    // The level table is rewritten below, so the test works on a copy and leaves the shipped files
    // alone.
    fs::copy(ShippedContent(), content, fs::copy_options::recursive);
    nlohmann::json levels = nlohmann::json::parse(std::ifstream(content / "LevelData.json"));
    auto& rows = levels["rawLevelData"]["rawLevels"];
    nlohmann::json kept = nlohmann::json::array();
    for (const auto& row : rows) kept.push_back(row);
    // Only the first row is replaced, by a level holding a single Zombie3; the other levels stay
    // as shipped.
    kept[0] = {{"LevelID", 1}, {"WaveId", 1}, {"MapID", 1}, {"MaxEnemyInScreen", 1}, {"EnemyType1", "Zombie3"},
               {"EnemyCount1", 1}};
    // `rows` is a reference into `levels`, so this assignment is what puts the changed table into
    // the document written next.
    rows = kept;
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before a session reads it.
    std::ofstream(content / "LevelData.json") << levels.dump(2);
    app::PlayOptions options = Level(1, "strong");
    options.contentDir = content.string();
    // Both runs carry the same gun, which leaves skill as the only difference between them.
    options.loadout = "M1911";
    const Run skilled = PlayAndTrace(options);
    options.bot = "0";
    // Without this the second run would start from the first one's saved progress, and the two
    // would not be comparable.
    fs::remove_all(dir / "data");
    const Run unskilled = PlayAndTrace(options);
    EXPECT_EQ(skilled.result.outcome, "win");
    EXPECT_GT(unskilled.armourHits, 0) << "a touch on the middle of its body meets the armour";
    EXPECT_LT(skilled.armourHits, unskilled.armourHits);
    EXPECT_LT(skilled.battleSeconds, unskilled.battleSeconds);
}

} // namespace
