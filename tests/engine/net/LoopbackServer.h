#pragma once
// A small HTTP/1.0 server on 127.0.0.1 (a port of the system's choosing) that answers each path
// from a table, for the download tests: nothing ever leaves the machine. Each connection is
// served on a thread of its own; the end stops every answer still running and joins them.

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

struct Answer {
    int status = 200;
    std::string body{};
    // Sent as the Location header when not empty.
    std::string location{};
    // Waits this long after the headers before the body.
    std::chrono::milliseconds stall{0};
    // Sends `body` over and over until the client gives up (no length is announced).
    bool endless = false;
    // Reads the request and closes the connection without a word, as a server that is down.
    bool hangUp = false;
};

// A listening socket on 127.0.0.1 at a port of the system's choosing, which `port` gets; -1 when
// none could be made.
int listenOnLoopback(int& port);

// The next connection on `listener`, waiting at most 20 ms; -1 for none.
int acceptWithin20ms(int listener);

class LoopbackServer {
public:
    explicit LoopbackServer(std::map<std::string, Answer> answers);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // "http://127.0.0.1:PORT" followed by `path`.
    std::string address(const std::string& path) const;
    // Bytes sent so far in all answers' bodies.
    size_t bodyBytesSent() const { return sent_; }
    // Requests received so far, on every path.
    size_t requests() const { return requests_; }

private:
    void acceptLoop();
    void serve(int connection);
    bool sendAll(int connection, const std::string& bytes);

    std::map<std::string, Answer> answers_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<size_t> sent_{0};
    std::atomic<size_t> requests_{0};
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<std::thread> connections_;
};

}  // namespace testing_support
