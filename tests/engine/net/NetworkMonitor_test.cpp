#include "engine/net/NetworkMonitor.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/platform/Application.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// A loopback port that accepts connections while the listener lives (the kernel completes the
// handshake from the backlog, so nothing needs to accept). No outside network is touched.
class LoopbackListener {
public:
    LoopbackListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd_, 16);
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~LoopbackListener() { Close(); }
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    NetworkMonitor::Host host() const { return {"127.0.0.1", std::to_string(port_)}; }

private:
    int fd_ = -1;
    int port_ = 0;
};

TEST(NetworkMonitorHost, IsTheHostAndPortOfAnHttpOrHttpsUrl) {
    using Host = NetworkMonitor::Host;
    struct Case {
        const char* url;
        std::optional<Host> host;
    };
    const Case cases[] = {
        {"http://config.example.com/ads.json", Host{"config.example.com", "80"}},
        {"https://config.example.com/ads.json?v=2", Host{"config.example.com", "443"}},
        {"HTTPS://config.example.com:8443", Host{"config.example.com", "8443"}},
        {"http://user:secret@10.0.0.7:8080/x", Host{"10.0.0.7", "8080"}},
        {"http://[::1]:9000/x", Host{"::1", "9000"}},
        {"https://[2001:db8::5]/x", Host{"2001:db8::5", "443"}},
        {"file:///srv/ads.json", std::nullopt},
        {"", std::nullopt},
        {"http:///no-host", std::nullopt},
        {"ftp://files.example.com/x", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(NetworkMonitor::HostOf(c.url), c.host) << c.url;
}

TEST(NetworkMonitorProbe, ConnectsToAListeningPortAndNotToAClosedOne) {
    LoopbackListener listener;
    EXPECT_TRUE(NetworkMonitor::TryConnect(listener.host(), 1000ms));
    const NetworkMonitor::Host closed = listener.host();
    listener.Close();
    EXPECT_FALSE(NetworkMonitor::TryConnect(closed, 1000ms));
}

class NetworkMonitorTest : public EngineTest {
protected:
    ~NetworkMonitorTest() override { Application::Reset(); }
    // Steps frames until the published reachability is `wanted` (false after about 3 s).
    bool FrameUntil(NetworkReachability wanted) {
        for (int i = 0; i < 300; ++i) {
            driver.Step(1);
            if (Application::internetReachability() == wanted) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }
};

TEST_F(NetworkMonitorTest, EveryFramePublishesTheLastAnswerOfTheBackgroundCheck) {
    LoopbackListener listener;
    engine.AddSystem<NetworkMonitor>(listener.host(), false, 50ms, 500ms);
    EXPECT_TRUE(FrameUntil(NetworkReachability::ReachableViaLocalAreaNetwork));
    listener.Close();
    EXPECT_TRUE(FrameUntil(NetworkReachability::NotReachable)) << "the host went away";
}

TEST_F(NetworkMonitorTest, NoHostIsReachableAndForcedOfflineIsNot) {
    auto* open = engine.AddSystem<NetworkMonitor>(std::nullopt);
    driver.Step(1);
    EXPECT_EQ(open->reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    LoopbackListener listener;  // a host that answers does not lift the forced offline
    auto* offline = engine.AddSystem<NetworkMonitor>(listener.host(), true);
    driver.Step(1);
    EXPECT_EQ(offline->reachability(), NetworkReachability::NotReachable);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
}

} // namespace
