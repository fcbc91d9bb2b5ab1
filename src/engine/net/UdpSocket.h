#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A connected IPv4 UDP socket for one request and its answer (the network-time query).
// Blocking, main thread; every call reports failure instead of throwing, with the reason
// in error().
class UdpSocket {
public:
    UdpSocket() = default;
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // Resolves host (a name or a dotted address) and connects to its first IPv4 address.
    bool Connect(const std::string& host, uint16_t port);
    // Receives give up after this many milliseconds.
    bool SetReceiveTimeout(int milliseconds);
    bool Send(const std::vector<uint8_t>& bytes);
    // Up to capacity bytes of the next datagram; nothing on a timeout or an error.
    std::optional<std::vector<uint8_t>> Receive(size_t capacity);
    void Close();

    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    std::string error_;
};

} // namespace engine
