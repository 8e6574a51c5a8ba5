#include "engine/net/HttpClient.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

using OneShotServer = LoopbackServer;
const auto Reply = [](int status, const std::string& body) { return LoopbackServer::Reply(status, body); };

TEST(HttpClientTest, AnswersOnlyWithA2xxBody) {
    struct Case {
        int status;
        bool ok;
    };
    for (Case c : {Case{200, true}, Case{404, false}, Case{500, false}}) {
        OneShotServer server(Reply(c.status, "{\"a\":1}"));
        HttpResponse r = HttpClient::Get(server.url(), 5s);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.ok, c.ok) << c.status;
        EXPECT_EQ(r.body, c.ok ? "{\"a\":1}" : "") << c.status;
        if (!c.ok) {
            EXPECT_NE(r.error.find(std::to_string(c.status)), std::string::npos) << r.error;
        }
    }
}

TEST(HttpClientTest, FailuresAreReportedNotHung) {
    OneShotServer silent("");
    const auto asked = std::chrono::steady_clock::now();
    HttpResponse r = HttpClient::Get(silent.url(), 300ms);
    const auto waited = std::chrono::steady_clock::now() - asked;
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;
    // Given up by its own 300 ms limit, long before the server would have closed on it.
    EXPECT_LT(waited, OneShotServer::kSilentLimit / 2);

    for (const char* url : {"http://127.0.0.1:1/refused", "file:///no/such/file.json", "ftp://127.0.0.1/x", "not a url"}) {
        HttpResponse failed = HttpClient::Get(url, 2s);
        EXPECT_FALSE(failed.ok) << url;
        EXPECT_FALSE(failed.error.empty()) << url;
    }
}

TEST(HttpClientTest, AnOversizedAnswerIsRefused) {
    OneShotServer server(Reply(200, std::string(HttpClient::kMaxBodyBytes + 10, 'x')));
    HttpResponse r = HttpClient::Get(server.url(), 5s);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.body.empty());
}

TEST(HttpRequestTest, TheWorkerResultIsHandedOverOnce) {
    const TempFolder folder("http");
    const auto path = folder / "answer.json";
    std::ofstream(path) << "{\"k\": 2}";
    HttpRequest request("file://" + path.string(), 2s);
    std::optional<HttpResponse> got;
    for (int i = 0; i < 2000 && !got; ++i) {
        got = request.Poll();
        if (!got) std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->ok) << got->error;
    EXPECT_EQ(got->body, "{\"k\": 2}");
    EXPECT_FALSE(request.Poll()) << "a second poll gives nothing";
}

TEST(HttpClientTest, RetryAfterIsReadAsSecondsOrAsADate) {
    OneShotServer server(LoopbackServer::Reply(429, "", "Retry-After: 120\r\n"));
    HttpResponse r = HttpClient::Get(server.url(), 5s);
    EXPECT_EQ(r.status, 429);
    EXPECT_EQ(r.retryAfter, "120");
    const auto now = std::chrono::system_clock::from_time_t(1767225600); // 2026-01-01 00:00:00 UTC
    EXPECT_EQ(HttpClient::RetryAfterSeconds("120", now), 120.0);
    EXPECT_EQ(HttpClient::RetryAfterSeconds("Thu, 01 Jan 2026 00:05:00 GMT", now), 300.0);
    EXPECT_FALSE(HttpClient::RetryAfterSeconds("soon", now));
    EXPECT_FALSE(HttpClient::RetryAfterSeconds("", now));
}

// Without the cancel this would wait for the hour-long time limit (and the test for its timeout).
TEST(HttpRequestTest, DestroyingARequestToASilentServerAbortsTheTransfer) {
    LoopbackServer silent("");
    {
        HttpRequest request(silent.url(), std::chrono::hours(1));
        for (int i = 0; i < 5000 && !silent.requestReceived(); ++i) std::this_thread::sleep_for(1ms);
        ASSERT_TRUE(silent.requestReceived()) << "the transfer reached the server";
        EXPECT_FALSE(request.Poll());
    }
    silent.Stop();
    EXPECT_TRUE(silent.clientClosed()) << "the connection was closed by the cancelled transfer";
}

} // namespace
