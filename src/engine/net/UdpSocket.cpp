/*
 * Wraps one IPv4 datagram socket tied to a single peer. Connect must succeed before the other
 * calls do anything; without an open descriptor they fail at once and leave error_ as it was.
 * System call failures put their text in error_.
 */
#include "engine/net/UdpSocket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

UdpSocket::~UdpSocket() { Close(); }

// Resetting fd_ makes a repeated call harmless.
void UdpSocket::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

// Drops the old socket first, so a receive timeout must be set again after each call.
bool UdpSocket::Connect(const std::string& host, uint16_t port) {
    Close();
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (rc != 0 || !found) {
        error_ = std::string("cannot resolve host: ") + ::gai_strerror(rc);
        return false;
    }
    sockaddr_in address{};
    // The AF_INET hint makes the result a sockaddr_in. Only the first address is used.
    std::memcpy(&address, found->ai_addr, sizeof address);
    ::freeaddrinfo(found);
    address.sin_port = htons(port);
    fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd_ < 0) {
        error_ = std::string("socket: ") + std::strerror(errno);
        return false;
    }
    // For UDP this sends nothing; it fixes the peer for send and recv.
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        error_ = std::string("connect: ") + std::strerror(errno);
        Close();
        return false;
    }
    return true;
}

bool UdpSocket::SetReceiveTimeout(int milliseconds) {
    if (fd_ < 0) return false;
    timeval tv{};
    tv.tv_sec = milliseconds / 1000;
    // 1500 ms becomes 1 s and 500000 µs; 0 means wait without limit.
    tv.tv_usec = (milliseconds % 1000) * 1000;
    if (::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv) != 0) {
        error_ = std::string("setsockopt: ") + std::strerror(errno);
        return false;
    }
    return true;
}

bool UdpSocket::Send(const std::vector<uint8_t>& bytes) {
    if (fd_ < 0) return false;
    if (::send(fd_, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
        error_ = std::string("send: ") + std::strerror(errno);
        return false;
    }
    return true;
}

std::optional<std::vector<uint8_t>> UdpSocket::Receive(size_t capacity) {
    if (fd_ < 0) return std::nullopt;
    std::vector<uint8_t> buffer(capacity);
    const ssize_t n = ::recv(fd_, buffer.data(), buffer.size(), 0);
    if (n < 0) {
        error_ = errno == EAGAIN || errno == EWOULDBLOCK ? std::string("receive timed out")
                                                         : std::string("receive: ") + std::strerror(errno);
        return std::nullopt;
    }
    // Zero bytes is a valid empty datagram, not an end. One longer than capacity arrives cut off.
    buffer.resize(static_cast<size_t>(n));
    return buffer;
}

} // namespace engine
