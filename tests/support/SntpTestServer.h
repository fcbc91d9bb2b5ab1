#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

// A small SNTP server on the loopback for tests: it answers each client request with a
// server reply whose transmit timestamp is its own clock (set by the test), or stays silent,
// or answers with a zero timestamp or a short packet. It runs on a thread of its own until
// destroyed.
class SntpTestServer {
public:
    enum class Mode { Answer, Silent, ZeroTimestamp, ShortReply };

    SntpTestServer();
    ~SntpTestServer();
    SntpTestServer(const SntpTestServer&) = delete;
    SntpTestServer& operator=(const SntpTestServer&) = delete;

    // "127.0.0.1:PORT", for GameManager::SetTimeServer and --time-server.
    std::string address() const;
    uint16_t port() const { return port_; }

    void SetMode(Mode mode) { mode_ = mode; }
    void SetTime(std::chrono::system_clock::time_point t);
    int requests() const { return requests_; }

private:
    void Serve();
    int fd_ = -1;
    uint16_t port_ = 0;
    std::atomic<Mode> mode_{Mode::Answer};
    std::atomic<int> requests_{0};
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::chrono::system_clock::time_point time_;
    std::thread thread_;
};

} // namespace testsupport
