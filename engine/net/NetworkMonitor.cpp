/*
 * Tells whether one host accepts TCP connections by trying it again and again from a detached
 * thread. HostOf turns a URL into the name and port that TryConnect resolves, and ConnectTo and
 * AwaitConnect test each resolved address against a shared deadline. Probe stores the outcome in
 * State, from which OnPhase publishes it when a frame starts. Monitor and thread each hold a
 * reference to State, so it outlives whichever ends first.
 */
#include "engine/net/NetworkMonitor.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace engine {

struct NetworkMonitor::State {
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
    // Atomic, so a frame reads it without the mutex, which guards only the stop flag. With no host
    // the constructor leaves this starting value in place for good.
    std::atomic<NetworkReachability> answer{NetworkReachability::ReachableViaLocalAreaNetwork};
};

namespace {

// The unsigned char parameter matters: std::tolower is undefined for the negative values a plain
// char can hold.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Waits for a non-blocking connect to finish; true when it opened.
bool AwaitConnect(int fd, std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Less than a millisecond left truncates to 0 and counts as expired. A negative count must not
    // reach poll, which would take it as no time limit.
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLOUT, 0};
    int ready;
    do {
        ready = ::poll(&p, 1, static_cast<int>(left.count()));
    } while (ready < 0 && errno == EINTR);
    if (ready <= 0) return false;
    // A socket also turns writable when its connect failed, so SO_ERROR has to tell success from
    // refusal.
    int error = 0;
    socklen_t length = sizeof error;
    return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

bool ConnectTo(const addrinfo& address, std::chrono::steady_clock::time_point deadline) {
    const int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
    if (fd < 0) return false;
    bool open = ::connect(fd, address.ai_addr, address.ai_addrlen) == 0;
    if (!open && errno == EINPROGRESS) open = AwaitConnect(fd, deadline);
    ::close(fd);
    return open;
}

} // namespace

std::optional<NetworkMonitor::Host> NetworkMonitor::HostOf(const std::string& url) {
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return std::nullopt;
    const std::string scheme = Lower(url.substr(0, schemeEnd));
    if (scheme != "http" && scheme != "https") return std::nullopt;
    std::string authority = url.substr(schemeEnd + 3);
    // Without a path, query or fragment the search gives npos and substr keeps the whole text.
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const size_t at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    Host host{"", scheme == "https" ? "443" : "80"};
    std::string portText;
    // An IPv6 address has colons of its own, so its brackets are handled before the search for a
    // port: "[::1]:8080" gives the name "::1" and the port "8080".
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string::npos) return std::nullopt;
        host.name = authority.substr(1, close - 1);
        if (close + 1 < authority.size() && authority[close + 1] == ':') portText = authority.substr(close + 2);
    } else if (const size_t colon = authority.find(':'); colon != std::string::npos) {
        host.name = authority.substr(0, colon);
        portText = authority.substr(colon + 1);
    } else {
        host.name = authority;
    }
    if (!portText.empty()) host.port = portText;
    if (host.name.empty()) return std::nullopt;
    return host;
}

bool NetworkMonitor::TryConnect(const Host& host, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.name.c_str(), host.port.c_str(), &hints, &found) != 0 || !found) return false;
    bool open = false;
    for (const addrinfo* a = found; a && !open && std::chrono::steady_clock::now() < deadline; a = a->ai_next)
        open = ConnectTo(*a, deadline);
    ::freeaddrinfo(found);
    return open;
}

NetworkMonitor::NetworkMonitor(std::optional<Host> host, bool forcedOffline, std::chrono::milliseconds interval,
                               std::chrono::milliseconds timeout)
    : state_(std::make_shared<State>()) {
    if (forcedOffline) {
        state_->answer = NetworkReachability::NotReachable;
        return;
    }
    if (!host) return;
    std::thread(&NetworkMonitor::Probe, state_, std::move(*host), interval, timeout).detach();
}

NetworkMonitor::~NetworkMonitor() {
    {
        // Setting the flag under the mutex keeps it from falling between the worker's check and
        // its sleep, where the notification would be lost.
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->stop = true;
    }
    state_->wake.notify_all();
}

NetworkReachability NetworkMonitor::reachability() const { return state_->answer.load(); }

void NetworkMonitor::OnPhase(FramePhase phase) {
    if (phase == FramePhase::FrameStart) Application::SetInternetReachability(reachability());
}

void NetworkMonitor::Probe(std::shared_ptr<State> state, Host host, std::chrono::milliseconds interval,
                           std::chrono::milliseconds timeout) {
    while (true) {
        const bool open = TryConnect(host, timeout);
        state->answer = open ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
        std::unique_lock<std::mutex> lock(state->mutex);
        // The flag is tested before sleeping, so a stop raised during a try ends the thread
        // without another interval. The lock goes at the end of each round and is not held while
        // connecting.
        if (state->wake.wait_for(lock, interval, [&] { return state->stop; })) return;
    }
}

} // namespace engine
