/*
 * Answers SNTP requests over UDP on a background thread. The constructor binds the socket and
 * learns its port before the thread starts, so address() can be used at once. The test then steers
 * the replies through the atomic mode and the mutex-guarded time.
 */
#include "support/SntpTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace testsupport {

namespace {
// From 1900, where SNTP starts counting, to 1970, where the Unix epoch starts.
constexpr int64_t kSntpToUnixSeconds = 2208988800LL;

void PutWord(std::vector<uint8_t>& packet, size_t at, uint32_t value) {
    // Most significant byte first: 0x01020304 is stored as 01 02 03 04.
    for (int i = 0; i < 4; ++i) packet[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}
} // namespace

SntpTestServer::SntpTestServer() : time_(std::chrono::system_clock::now()) {
    fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname then reports.
    address.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t len = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &len);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

SntpTestServer::~SntpTestServer() {
    // The thread must have ended before the socket it polls is closed.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) ::close(fd_);
}

std::string SntpTestServer::address() const { return "127.0.0.1:" + std::to_string(port_); }

void SntpTestServer::SetTime(std::chrono::system_clock::time_point t) {
    std::lock_guard<std::mutex> lock(mutex_);
    time_ = t;
}

void SntpTestServer::Serve() {
    while (!stop_) {
        pollfd p{fd_, POLLIN, 0};
        // The 20 ms timeout bounds how long the destructor waits for the loop to see stop_.
        if (::poll(&p, 1, 20) <= 0) continue;
        std::vector<uint8_t> request(48);
        sockaddr_in from{};
        socklen_t len = sizeof from;
        const ssize_t n =
            ::recvfrom(fd_, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&from), &len);
        if (n < 48 || (request[0] & 0x7) != 3) continue; // only client requests
        ++requests_;
        // Read once, so that a SetMode during the reply cannot mix two modes.
        const Mode mode = mode_;
        if (mode == Mode::Silent) continue;
        std::vector<uint8_t> reply(48, 0);
        reply[0] = 0x1C; // leap 0, version 3, mode 4 (server)
        reply[1] = 1;    // stratum 1
        if (mode == Mode::Answer) {
            std::chrono::system_clock::time_point t;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                t = time_;
            }
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
            const int64_t secs = ms / 1000 + kSntpToUnixSeconds;
            // Rounded up so that a client cutting back to milliseconds gets the same value: 1 ms
            // gives 4294968, which turns back into 1, while 4294967 would turn into 0.
            const uint64_t fraction = ((static_cast<uint64_t>(ms % 1000) << 32) + 999) / 1000;
            PutWord(reply, 32, static_cast<uint32_t>(secs)); // receive timestamp
            PutWord(reply, 36, static_cast<uint32_t>(fraction));
            PutWord(reply, 40, static_cast<uint32_t>(secs)); // transmit timestamp
            PutWord(reply, 44, static_cast<uint32_t>(fraction));
        }
        if (mode == Mode::ShortReply) reply.resize(24);
        ::sendto(fd_, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), len);
    }
}

} // namespace testsupport
