#pragma once
// A loopback HTTP server for one connection: answers with `reply`, or, when it is empty, reads the
// request and never answers, until the client closes the connection (which clientClosed() then
// tells) or kSilentLimit has passed. No outside network is touched.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

class LoopbackServer {
public:
    static constexpr std::chrono::seconds kSilentLimit{10};

    explicit LoopbackServer(std::string reply) : reply_(std::move(reply)) {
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
    ~LoopbackServer() { Stop(); }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config.json"; }
    // Ends the server (waiting for a silent connection to be closed by its client).
    void Stop() {
        if (!thread_.joinable()) return;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }
    bool clientClosed() const { return clientClosed_; }
    // The client's request has arrived (a client loads its transfer library first, which takes a
    // while on a loaded machine).
    bool requestReceived() const { return requestReceived_; }

    static std::string Reply(int status, const std::string& body, const std::string& headers = "") {
        return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n" + headers + "\r\n" + body;
    }

private:
    void Serve() {
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        char buffer[4096];
        (void)::recv(client, buffer, sizeof buffer, 0);
        requestReceived_ = true;
        if (!reply_.empty()) {
            (void)::send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
        } else {
            // Silent until the client gives up, or at most kSilentLimit: a client that ignores its
            // timeout then fails its test by the wait rather than hanging the run.
            timeval limit{static_cast<time_t>(kSilentLimit.count()), 0};
            ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            ssize_t got = 0;
            while ((got = ::recv(client, buffer, sizeof buffer, 0)) > 0) {
            }
            clientClosed_ = got == 0;
        }
        ::close(client);
    }
    std::string reply_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> clientClosed_{false};
    std::atomic<bool> requestReceived_{false};
    std::thread thread_;
};
