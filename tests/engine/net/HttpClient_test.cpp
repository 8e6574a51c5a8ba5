#include "engine/net/HttpClient.h"
#include "support/TempFolder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sys/time.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

using namespace engine;
using namespace std::chrono_literals;

namespace {

// A loopback server for one connection: answers with `reply` (or, when empty, reads the request and
// never answers). No outside network is touched.
class OneShotServer {
public:
    static constexpr std::chrono::seconds kSilentLimit{10};

    explicit OneShotServer(std::string reply) : reply_(std::move(reply)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 1);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~OneShotServer() {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config.json"; }

private:
    void Serve() {
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        char buffer[4096];
        (void)::recv(client, buffer, sizeof buffer, 0);
        if (!reply_.empty()) {
            (void)::send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
        } else {
            // Silent until the client gives up, or at most kSilentLimit: a client that ignores its
            // timeout then fails the test by its wait rather than hanging the run.
            timeval limit{static_cast<time_t>(kSilentLimit.count()), 0};
            ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            while (::recv(client, buffer, sizeof buffer, 0) > 0) {
            }
        }
        ::close(client);
    }
    std::string reply_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

std::string Reply(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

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

} // namespace
