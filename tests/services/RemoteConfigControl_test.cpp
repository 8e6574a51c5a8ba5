#include "services/RemoteConfigControl.h"

#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/EngineFixture.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "services/CloudServiceManager.h"
#include "support/TempPreferences.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

constexpr const char* kUnitA = "ca-app-pub-1234567890123456/1234567890";
constexpr const char* kUnitB = "ca-app-pub-6543210987654321/0987654321";

class RemoteConfigControlTest : public EngineTest {
protected:

    // The services object as the game builds it, fetching from `url`.
    RemoteConfigControl* StartServices(const std::string& url) {
        GameObject* services = GameObject::Create("Services");
        RemoteConfigControl* config = services->AddComponent<RemoteConfigControl>();
        config->configUrl = url;
        services->AddComponent<CloudServiceManager>();
        driver.Step(1);
        return config;
    }
    void Serve(const std::string& body) { std::ofstream(file) << body; }
    std::string fileUrl() const { return "file://" + file.string(); }
    void WaitForFetch(RemoteConfigControl* config) {
        for (int i = 0; i < 3000 && config->fetchPending(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            driver.Step(1);
        }
        ASSERT_FALSE(config->fetchPending()) << "the fetch never finished";
    }

    TempPreferences prefs;
    TempFolder folder{"remote"};
    std::filesystem::path file = folder / "config.json";
};

TEST_F(RemoteConfigControlTest, AGoodFetchReplacesTheValuesAndStoresThemForTheNextRun) {
    Serve(nlohmann::json{{"open_ad_on_off", false},
                         {"inter_ad_capping_time", 12.9},
                         {"open_ad_capping_time", "45"},
                         {"ads_inters_loop", 60},
                         {"OPEN_AD_UNIT_ID", kUnitA},
                         {"NATIVE_AD_UNIT_ID", kUnitB}}
              .dump());
    RemoteConfigControl* config = StartServices(fileUrl());
    int done = 0;
    config->OnFetchDone = [&] { ++done; };
    WaitForFetch(config);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(config->lastFetchStatus(), "success");
    EXPECT_FALSE(config->open_ad_on_off);
    EXPECT_EQ(config->inter_ad_capping_time, 12) << "seconds are truncated";
    EXPECT_EQ(config->open_ad_capping_time, 45);
    EXPECT_EQ(config->inter_ad_loop_time, 60) << "the remote key ads_inters_loop feeds the loop period";

    EXPECT_EQ(prefs.store().GetInt("open_ad_on_off", -1), 0);
    EXPECT_EQ(prefs.store().GetInt("inter_ad_capping_time"), 12);
    EXPECT_EQ(prefs.store().GetInt("inter_ad_loop_time"), 60);
    EXPECT_FALSE(prefs.store().HasKey("ads_inters_loop"));
    EXPECT_EQ(prefs.store().GetString("OPEN_AD_UNIT_ID"), kUnitA);
    EXPECT_EQ(prefs.store().GetString("NATIVE_AD_UNIT_ID"), kUnitB);
}

nlohmann::json Fields(const RemoteConfigControl& c) {
    return {{"open_ad_on_off", c.open_ad_on_off},       {"inter_ad_capping_time", c.inter_ad_capping_time},
            {"open_ad_capping_time", c.open_ad_capping_time}, {"inter_ad_loop_time", c.inter_ad_loop_time},
            {"OPEN_AD_UNIT_ID", c.OPEN_AD_UNIT_ID},        {"NATIVE_AD_UNIT_ID", c.NATIVE_AD_UNIT_ID}};
}

TEST_F(RemoteConfigControlTest, InvalidValuesAreRejectedOneByOneAndThePreviousOnesKept) {
    prefs.store().SetInt("inter_ad_capping_time", 20);
    prefs.store().SetString("OPEN_AD_UNIT_ID", kUnitA);
    struct Case {
        const char* key;
        nlohmann::json value;
    };
    const Case bad[] = {
        {"open_ad_on_off", 2},           {"open_ad_on_off", "maybe"},
        {"inter_ad_capping_time", -5},   {"inter_ad_capping_time", "12s"},
        {"inter_ad_capping_time", 1e12}, {"open_ad_capping_time", nullptr},
        {"ads_inters_loop", 2},          {"OPEN_AD_UNIT_ID", "https://evil.example/x"},
        {"NATIVE_AD_UNIT_ID", 17},
    };
    for (const Case& c : bad) {
        RemoteConfigControl* config = StartServices("");
        // A good value sent beside the bad one still applies.
        const bool otherIsOpen = std::string(c.key) != "open_ad_capping_time";
        nlohmann::json expected = Fields(*config);
        expected[otherIsOpen ? "open_ad_capping_time" : "inter_ad_capping_time"] = 40;
        LogCapture log;
        config->RefrectProperties(
            nlohmann::json{{c.key, c.value}, {otherIsOpen ? "open_ad_capping_time" : "inter_ad_capping_time", 40}});
        EXPECT_EQ(config->rejectedValues(), 1) << c.key << " " << c.value.dump();
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.key)) << c.key;
        EXPECT_EQ(Fields(*config), expected) << c.key << " " << c.value.dump();
        EXPECT_EQ(prefs.store().GetString("OPEN_AD_UNIT_ID"), kUnitA);
        DestroyImmediate(config->gameObject());
    }
}

TEST_F(RemoteConfigControlTest, AFailedOrUnreadableFetchChangesNothing) {
    prefs.store().SetInt("inter_ad_capping_time", 20);
    struct Case {
        const char* body; // null: no file at all
    };
    for (Case c : {Case{nullptr}, Case{"not json"}, Case{"[1, 2]"}}) {
        std::filesystem::remove(file);
        if (c.body) Serve(c.body);
        RemoteConfigControl* config = StartServices(fileUrl());
        LogCapture log;
        WaitForFetch(config);
        EXPECT_EQ(config->lastFetchStatus(), "failure") << (c.body ? c.body : "missing");
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Fetch encountered an error."));
        EXPECT_EQ(config->inter_ad_capping_time, 20);
        EXPECT_EQ(prefs.store().GetInt("inter_ad_capping_time"), 20);
        DestroyImmediate(config->gameObject());
    }
}

TEST_F(RemoteConfigControlTest, WithNoAddressNothingIsFetchedAndStoredValuesApply) {
    prefs.store().SetInt("open_ad_on_off", 0);
    prefs.store().SetInt("inter_ad_loop_time", 50);
    LogCapture log;
    RemoteConfigControl* config = StartServices("");
    EXPECT_FALSE(config->fetchPending());
    EXPECT_EQ(config->lastFetchStatus(), "none");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "RemoteConfig configured and ready!"));
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Fetching data..."));
    EXPECT_FALSE(config->open_ad_on_off);
    EXPECT_EQ(config->inter_ad_loop_time, 50);
    EXPECT_EQ(config->inter_ad_capping_time, RemoteConfigControl::kDefaultCappingTime);
}

} // namespace
