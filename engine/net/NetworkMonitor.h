#pragma once
// Network reachability from a real check. A worker thread tries a TCP connection to one host (the
// remote-configuration host) every `interval`, each try a non-blocking connect bounded by
// `timeout`, and keeps the last answer; at the start of every frame the main thread publishes it
// as Application::internetReachability(). Nothing on the main thread ever waits on the network.
//
//   engine.AddSystem<NetworkMonitor>(NetworkMonitor::HostOf(url), offline);
//
// Contract:
// 1. No host (no URL, or a file URL): always reachable, no thread.
// 2. Forced offline: never reachable, no thread.
// 3. Until the first try ends the answer is "reachable", so the no-network panel does not flash up
//    at start-up; a try that connects reads as the local network (the check cannot tell carrier
//    data from Wi-Fi).
// 4. The destructor asks the worker to stop and does not wait for it: a name lookup cannot be cut
//    short and a quit must not hang on one. The worker owns what it touches (a shared state).
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/platform/Application.h"

namespace engine {

class NetworkMonitor : public EngineSystem {
public:
    static constexpr std::chrono::milliseconds kInterval{3000};
    static constexpr std::chrono::milliseconds kTimeout{2000};

    struct Host {
        std::string name;  // a name or a numeric address (IPv6 without its brackets)
        std::string port;  // a number, or a service name the resolver knows
        friend bool operator==(const Host&, const Host&) = default;
    };

    // The host and port of an http or https URL (port 80 or 443 unless given); none for an empty
    // URL, a file URL or anything without a host.
    static std::optional<Host> HostOf(const std::string& url);
    // One connection test: true when a TCP connection to the host opens within `timeout`.
    static bool TryConnect(const Host& host, std::chrono::milliseconds timeout);

    explicit NetworkMonitor(std::optional<Host> host, bool forcedOffline = false,
                            std::chrono::milliseconds interval = kInterval, std::chrono::milliseconds timeout = kTimeout);
    ~NetworkMonitor() override;
    NetworkMonitor(const NetworkMonitor&) = delete;
    NetworkMonitor& operator=(const NetworkMonitor&) = delete;

    // The last answer (thread-safe).
    NetworkReachability reachability() const;

    void OnPhase(FramePhase phase) override;

private:
    struct State;
    // The worker: one try, then a wait of `interval` (cut short by a stop), until stopped.
    static void Probe(std::shared_ptr<State> state, Host host, std::chrono::milliseconds interval,
                      std::chrono::milliseconds timeout);

    std::shared_ptr<State> state_;
};

} // namespace engine
