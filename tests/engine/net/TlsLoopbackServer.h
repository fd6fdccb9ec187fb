#pragma once
// An https server on 127.0.0.1 with a certificate of its own making, signed by itself and made
// out to 127.0.0.1: every name in it is right, and nobody vouches for it. A client that checks
// who it talks to must refuse it; one that does not gets `body`. Connections are served one at a
// time on one thread; the end stops it.

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace testing_support {

class TlsLoopbackServer {
public:
    explicit TlsLoopbackServer(std::string body);
    ~TlsLoopbackServer();
    TlsLoopbackServer(const TlsLoopbackServer&) = delete;
    TlsLoopbackServer& operator=(const TlsLoopbackServer&) = delete;

    // False when the key, the certificate or the socket could not be made.
    bool ready() const { return port_ != 0; }
    // "https://127.0.0.1:PORT" followed by `path`.
    std::string address(const std::string& path) const;
    // Connections accepted, and answers sent after a completed handshake.
    size_t connections() const { return connections_; }
    size_t answers() const { return answers_; }

private:
    void acceptLoop();
    void serve(int connection);

    std::string body_;
    struct Tls;
    std::unique_ptr<Tls> tls_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<size_t> connections_{0};
    std::atomic<size_t> answers_{0};
    std::thread acceptor_;
};

}  // namespace testing_support
