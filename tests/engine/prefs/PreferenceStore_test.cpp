#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class PreferenceStoreTest : public ::testing::Test {
protected:
    PreferenceStoreTest() {
        dir = fs::temp_directory_path() / ("precinct-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "prefs.db").string();
        Log::SetEcho(false);
    }
    ~PreferenceStoreTest() override {
        Log::SetEcho(true);
        fs::remove_all(dir);
    }
    fs::path dir;
    std::string path;
};

TEST_F(PreferenceStoreTest, ValuesSurviveAReopen) {
    {
        auto store = PreferenceStore::Open(path);
        store->SetInt("g_l", 7);
        store->SetString("w_e", "[1,4]");
        store->SetInt("g_l", 8);
    }
    auto store = PreferenceStore::Open(path);
    EXPECT_EQ(store->GetInt("g_l"), 8);
    EXPECT_EQ(store->GetString("w_e"), "[1,4]");
    EXPECT_TRUE(store->HasKey("w_e"));
    EXPECT_EQ(store->GetInt("missing", -3), -3);
}

TEST_F(PreferenceStoreTest, AValueOfTheOtherKindReadsAsTheDefault) {
    auto store = PreferenceStore::Open(path);
    store->SetString("money", "lots");
    EXPECT_EQ(store->GetInt("money", 5), 5);
    store->SetInt("name", 3);
    EXPECT_EQ(store->GetString("name", "none"), "none");
    store->DeleteKey("name");
    EXPECT_FALSE(store->HasKey("name"));
}

TEST_F(PreferenceStoreTest, WritesAreVisibleToASecondConnectionAtOnce) {
    auto writer = PreferenceStore::Open(path);
    writer->SetInt("money", 120);
    auto reader = PreferenceStore::Open(path); // as after a crash: nothing else was flushed
    EXPECT_EQ(reader->GetInt("money"), 120);
}

TEST_F(PreferenceStoreTest, ACorruptStoreIsMovedAsideAndAFreshOneStarts) {
    {
        std::ofstream junk(path, std::ios::binary);
        junk << "this is not a database, but it is the player's file";
    }
    LogCapture capture;
    auto store = PreferenceStore::Open(path);
    ASSERT_TRUE(store->movedAsideTo().has_value());
    EXPECT_TRUE(fs::exists(*store->movedAsideTo())) << "the damaged file is kept";
    EXPECT_TRUE(capture.Contains(LogLevel::Error, *store->movedAsideTo()));
    store->SetInt("g_l", 2);
    EXPECT_EQ(store->GetInt("g_l"), 2);
    std::ifstream kept(*store->movedAsideTo());
    std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("player's file"), std::string::npos);
}
} // namespace
