/*
 * Runs RemoteConfigControl against a local file or a loopback HTTP server and checks which values
 * it takes, keeps and stores. StartServices builds the services object and steps one frame, which
 * starts the fetch; WaitForFetch then steps further frames until the component has dealt with the
 * result. Stored preferences are the other input and must be set before the component wakes, since
 * it reads them then. Tests that loop over cases destroy the services object at the end of each
 * pass, so the next one begins with a new component, while the preferences carry over.
 */
#include "services/RemoteConfigControl.h"

#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/EngineFixture.h"
#include "engine/log/Log.h"
#include "engine/platform/WallClock.h"
#include "engine/scene/GameObject.h"
#include "services/CloudServiceManager.h"
#include "support/LoopbackServer.h"
#include "support/TempPreferences.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// Two ids of the same form that both pass the unit check. They differ, so a mix-up of the open and
// native fields would show.
constexpr const char* kUnitA = "ca-app-pub-1234567890123456/1234567890";
constexpr const char* kUnitB = "ca-app-pub-6543210987654321/0987654321";

class RemoteConfigControlTest : public EngineTest {
protected:

    // The services object as the game builds it, fetching from `url`.
    RemoteConfigControl* StartServices(const std::string& url) {
        GameObject* services = GameObject::Create("Services");
        RemoteConfigControl* config = services->AddComponent<RemoteConfigControl>();
        // The address has to be in place before the frame below, which is when the fetch begins.
        config->configUrl = url;
        services->AddComponent<CloudServiceManager>();
        driver.Step(1);
        return config;
    }
    // The temporary stream is destroyed at the end of the statement, so the file is complete and
    // closed before a fetch reads it. Opening it also discards the body of an earlier case.
    void Serve(const std::string& body) { std::ofstream(file) << body; }
    std::string fileUrl() const { return "file://" + file.string(); }
    // Sleeping gives the transfer real time and stepping lets the component pick up its result, so
    // both are needed. The wait gives up after 3000 rounds, at least three seconds. It must return
    // void, as ASSERT_FALSE leaves with a plain return, and that ends only this helper, not the
    // calling test.
    void WaitForFetch(RemoteConfigControl* config) {
        for (int i = 0; i < 3000 && config->fetchPending(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            driver.Step(1);
        }
        ASSERT_FALSE(config->fetchPending()) << "the fetch never finished";
    }

    TempPreferences prefs;
    TempFolder folder{"remote"};
    // Built from folder, so it must stay declared after it: members are initialized in order of
    // declaration.
    std::filesystem::path file = folder / "config.json";
};

TEST_F(RemoteConfigControlTest, AGoodFetchReplacesTheValuesAndStoresThemForTheNextRun) {
    // The values arrive in mixed JSON types on purpose: a fraction, 12.9, ends up as 12 and the
    // text "45" as the number 45.
    Serve(nlohmann::json{{"open_ad_on_off", false},
                         {"inter_ad_capping_time", 12.9},
                         {"open_ad_capping_time", "45"},
                         {"ads_inters_loop", 60},
                         {"OPEN_AD_UNIT_ID", kUnitA},
                         {"NATIVE_AD_UNIT_ID", kUnitB}}
              .dump());
    RemoteConfigControl* config = StartServices(fileUrl());
    int done = 0;
    // Setting the callback after the first frame is early enough, because the result is handled in
    // one of the frames that WaitForFetch steps.
    config->OnFetchDone = [&] { ++done; };
    WaitForFetch(config);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(config->lastFetchStatus(), "success");
    EXPECT_FALSE(config->open_ad_on_off);
    EXPECT_EQ(config->inter_ad_capping_time, 12) << "seconds are truncated";
    EXPECT_EQ(config->open_ad_capping_time, 45);
    EXPECT_EQ(config->inter_ad_loop_time, 60) << "the remote key ads_inters_loop feeds the loop period";

    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(prefs.store().GetInt("open_ad_on_off", -1), 0);
    EXPECT_EQ(prefs.store().GetInt("inter_ad_capping_time"), 12);
    EXPECT_EQ(prefs.store().GetInt("inter_ad_loop_time"), 60);
    // The value is stored under the field's own name, not under the remote key it came in with.
    EXPECT_FALSE(prefs.store().HasKey("ads_inters_loop"));
    EXPECT_EQ(prefs.store().GetString("OPEN_AD_UNIT_ID"), kUnitA);
    EXPECT_EQ(prefs.store().GetString("NATIVE_AD_UNIT_ID"), kUnitB);
}

// Puts all six settings into one JSON value, so a single comparison also catches a bad value that
// changed some other field.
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
    // Covers wrong types, text that is not purely a number, and numbers out of range: 1e12 is
    // beyond a 32-bit integer, and a loop period of 2 is refused while 50 and 60 are accepted in
    // other tests.
    const Case bad[] = {
        {"open_ad_on_off", 2},           {"open_ad_on_off", "maybe"},
        {"inter_ad_capping_time", -5},   {"inter_ad_capping_time", "12s"},
        {"inter_ad_capping_time", 1e12}, {"open_ad_capping_time", nullptr},
        {"ads_inters_loop", 2},          {"OPEN_AD_UNIT_ID", "https://evil.example/x"},
        {"NATIVE_AD_UNIT_ID", 17},
    };
    for (const Case& c : bad) {
        // With an empty address no fetch runs, so the values passed to RefrectProperties below are
        // the only change.
        RemoteConfigControl* config = StartServices("");
        // A good value sent beside the bad one still applies.
        const bool otherIsOpen = std::string(c.key) != "open_ad_capping_time";
        // Taken from the component after it has loaded its stored values, so anything that earlier
        // passes stored is already included. Only the good neighbour, set to 40, may differ
        // afterwards.
        nlohmann::json expected = Fields(*config);
        expected[otherIsOpen ? "open_ad_capping_time" : "inter_ad_capping_time"] = 40;
        LogCapture log;
        config->RefrectProperties(
            nlohmann::json{{c.key, c.value}, {otherIsOpen ? "open_ad_capping_time" : "inter_ad_capping_time", 40}});
        // Exactly one, because the good neighbour is not counted and the component is new in each
        // pass.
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
    // Three ways to fail: no file, text that does not parse, and valid JSON whose root is an array
    // instead of an object.
    for (Case c : {Case{nullptr}, Case{"not json"}, Case{"[1, 2]"}}) {
        // Removes the body of the previous pass. If there is no file, remove just returns false,
        // so the first pass is fine too.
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
    // Created before the services, because the messages checked here are logged while they start.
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

// A braced list has no dump() of its own; passing it as this parameter turns it into a JSON object
// first.
std::string Json(const nlohmann::json& j) { return j.dump(); }

TEST_F(RemoteConfigControlTest, AnHttpFetchSetsTheValues) {
    LoopbackServer server(LoopbackServer::Reply(200, Json({{"inter_ad_capping_time", 12.9}, {"ads_inters_loop", "60"}})));
    RemoteConfigControl* config = StartServices(server.url());
    WaitForFetch(config);
    EXPECT_EQ(config->LastStatus(), RemoteConfigControl::LastFetchStatus::Success);
    EXPECT_EQ(config->inter_ad_capping_time, 12);
    EXPECT_EQ(config->inter_ad_loop_time, 60);
}

// Each failing answer maps onto its status and leaves the values as they were.
TEST_F(RemoteConfigControlTest, FailingAnswersMapOntoTheirStatusesAndChangeNothing) {
    struct Case {
        const char* what;
        std::string reply;
        const char* status;
        const char* log;
    };
    const Case cases[] = {
        {"throttled", LoopbackServer::Reply(429, "", "Retry-After: 120\r\n"), "throttled", "Fetch throttled until "},
        {"server error", LoopbackServer::Reply(500, "{}"), "failure", "Fetch failed for unknown reason"},
        {"not JSON", LoopbackServer::Reply(200, "<html>maintenance</html>"), "failure", "not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prefs.store().SetInt("inter_ad_capping_time", 20);
        // Declared inside the loop, so it outlives the component, which is destroyed at the end of
        // the pass while the server still exists.
        LoopbackServer server(c.reply);
        LogCapture log;
        RemoteConfigControl* config = StartServices(server.url());
        WaitForFetch(config);
        EXPECT_EQ(config->lastFetchStatus(), c.status);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.log));
        EXPECT_EQ(config->inter_ad_capping_time, 20);
        if (std::string(c.status) == "throttled") {
            // Retry-After: 120 puts the end 120 seconds after the answer arrived. The tolerance of
            // 5 covers the time spent since then.
            const double ahead = std::chrono::duration<double>(config->throttledEndTime() - WallClock::Now()).count();
            EXPECT_NEAR(ahead, 120.0, 5.0) << "the end comes from Retry-After";
            config->FetchDataAsync();
            EXPECT_FALSE(config->fetchPending()) << "no request is sent before the throttling ends";
            EXPECT_EQ(config->lastFetchStatus(), "throttled");
        }
        DestroyImmediate(config->gameObject());
    }
}

// A server that never answers: the frames go on while it is silent, and quitting (the component
// destroyed) aborts the transfer instead of waiting out its time limit.
TEST_F(RemoteConfigControlTest, ASilentServerNeitherHoldsTheFramesNorTheQuit) {
    LoopbackServer silent("");
    // Built by hand instead of with StartServices, because the time limit must also be set before
    // the first frame.
    GameObject* services = GameObject::Create("Services");
    RemoteConfigControl* config = services->AddComponent<RemoteConfigControl>();
    config->configUrl = silent.url();
    // Far longer than the test, so the transfer cannot end by running out of time and only the
    // destruction can stop it.
    config->fetchTimeout = std::chrono::hours(1);
    services->AddComponent<CloudServiceManager>();
    for (int i = 0; i < 60; ++i) { // 5 s of frames over a little real time, so the worker connects
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        driver.RunFor(5.0 / 60);
    }
    EXPECT_TRUE(config->fetchPending());
    EXPECT_EQ(config->lastFetchStatus(), "pending");
    // The component goes first, while the server is still running, so that the closed connection
    // comes from the client and not from Stop.
    DestroyImmediate(services);
    silent.Stop();
    EXPECT_TRUE(silent.clientClosed());
}

// The reply that used to crash every start: a value nested 80,000 levels deep under a known key.
TEST_F(RemoteConfigControlTest, HugeOrDeepValuesUnderKnownKeysAreRejectedAndLoggedShort) {
    struct Case {
        const char* what;
        std::string body;
    };
    const Case cases[] = {
        {"nested 80,000 deep", "{\"inter_ad_capping_time\": " + std::string(80000, '[') + std::string(80000, ']') + "}"},
        {"a 1 MB string", Json({{"OPEN_AD_UNIT_ID", std::string(1000000, 'x')}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Serve(c.body);
        LogCapture log;
        RemoteConfigControl* config = StartServices(fileUrl());
        WaitForFetch(config);
        // Both bodies are valid JSON objects, so the fetch itself succeeds and only the one value
        // is turned down.
        EXPECT_EQ(config->lastFetchStatus(), "success");
        EXPECT_EQ(config->rejectedValues(), 1);
        EXPECT_EQ(config->inter_ad_capping_time, RemoteConfigControl::kDefaultCappingTime);
        EXPECT_EQ(config->OPEN_AD_UNIT_ID, "");
        for (const LogEntry& e : log.Entries()) {
            if (e.text.find("ignoring") == std::string::npos) continue;
            // The extra 120 characters leave room for the words around the value; printed whole,
            // either value would exceed the limit many times over.
            EXPECT_LT(e.text.size(), RemoteConfigControl::kLoggedValueChars + 120) << "logged cut to 200 characters";
        }
        DestroyImmediate(config->gameObject());
    }
}

TEST_F(RemoteConfigControlTest, StoredValuesPassTheChecksOfFetchedOnes) {
    prefs.store().SetInt("inter_ad_capping_time", -5);
    prefs.store().SetInt("inter_ad_loop_time", 2);
    prefs.store().SetInt("open_ad_capping_time", 45);
    prefs.store().SetString("OPEN_AD_UNIT_ID", "javascript:alert(1)");
    prefs.store().SetString("NATIVE_AD_UNIT_ID", kUnitB);
    LogCapture log;
    GameObject* services = GameObject::Create("Services");
    // Kept inactive while the component is added, so the built-in unit can be set before it wakes.
    // Activating the object makes it read and check the stored values at once, without a frame.
    services->SetActive(false);
    RemoteConfigControl* config = services->AddComponent<RemoteConfigControl>();
    config->defaultOpenAdUnitId = kUnitA;
    services->SetActive(true);
    EXPECT_EQ(config->inter_ad_capping_time, RemoteConfigControl::kDefaultCappingTime);
    EXPECT_EQ(config->inter_ad_loop_time, RemoteConfigControl::kDefaultLoopTime);
    EXPECT_EQ(config->open_ad_capping_time, 45);
    EXPECT_EQ(config->OPEN_AD_UNIT_ID, kUnitA) << "the built-in unit replaces a bad stored one";
    EXPECT_EQ(config->NATIVE_AD_UNIT_ID, kUnitB);
    // One warning each for -5, for the loop period of 2 and for the bad open unit; 45 and the
    // native unit pass.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

} // namespace
