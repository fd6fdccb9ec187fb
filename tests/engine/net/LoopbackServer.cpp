/*
 * Answers HTTP requests on the loopback address from a fixed table of paths, well or badly as each
 * entry says. The constructor opens the listener and starts a thread that accepts connections, and
 * each connection is served on a thread of its own. The stop flag is looked at between short waits
 * and between sends, which lets the destructor join the threads soon after setting it.
 */
#include "tests/engine/net/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace testing_support {

namespace {

std::string statusLine(int status) {
    const char* reason = status < 300 ? "OK" : status < 400 ? "Found" : "Not Found";
    return "HTTP/1.0 " + std::to_string(status) + " " + reason + "\r\n";
}

// The path of the request's first line ("GET /path HTTP/1.1").
std::string requestedPath(const std::string& request) {
    // "GET /text HTTP/1.1" has spaces at 3 and 9, giving the 5 characters from 4. Without a space
    // the path is empty.
    const size_t start = request.find(' ');
    if (start == std::string::npos) return {};
    const size_t end = request.find(' ', start + 1);
    return request.substr(start + 1, end == std::string::npos ? end : end - start - 1);
}

}  // namespace

// Port 0 lets the system pick a free one, which getsockname then reads back. The caller owns the
// socket returned; on failure it gets -1 and `port` is unchanged.
int listenOnLoopback(int& port) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener < 0 ||
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 16) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listener >= 0) ::close(listener);
        return -1;
    }
    port = ntohs(address.sin_port);
    return listener;
}

// Gives -1 when nobody connects in time, so the accept loop can look at its stop flag again.
int acceptWithin20ms(int listener) {
    pollfd waiting{listener, POLLIN, 0};
    if (::poll(&waiting, 1, 20) <= 0) return -1;
    return ::accept(listener, nullptr, nullptr);
}

LoopbackServer::LoopbackServer(std::map<std::string, Answer> answers)
    : answers_(std::move(answers)) {
    listener_ = listenOnLoopback(port_);
    if (listener_ < 0) return;
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
    stopping_ = true;
    // The acceptor goes first: once it has ended, no thread can be added to the list walked next.
    if (acceptor_.joinable()) acceptor_.join();
    for (std::thread& connection : connections_) connection.join();
    if (listener_ >= 0) ::close(listener_);
}

std::string LoopbackServer::address(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::acceptLoop() {
    while (!stopping_) {
        const int connection = acceptWithin20ms(listener_);
        if (connection < 0) continue;
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, connection] { serve(connection); });
    }
}

bool LoopbackServer::sendAll(int connection, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size() && !stopping_) {
        // One send may take only part of the bytes. MSG_NOSIGNAL turns a client that hung up into
        // an error here instead of a signal that would end the tests.
        const ssize_t wrote =
            ::send(connection, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (wrote <= 0) return false;
        done += static_cast<size_t>(wrote);
    }
    return done == bytes.size();
}

void LoopbackServer::serve(int connection) {
    std::string request;
    char chunk[1024];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        const ssize_t got = ::recv(connection, chunk, sizeof chunk, 0);
        if (got <= 0) break;
        request.append(chunk, static_cast<size_t>(got));
        // Not HTTP (a TLS handshake): answer in plain text at once, as a plain server would.
        if (request[0] < 'A' || request[0] > 'Z') break;
    }
    const auto found = answers_.find(requestedPath(request));
    const Answer answer =
        found != answers_.end() ? found->second : Answer{.status = 404, .body = "missing"};
    ++requests_;
    if (answer.hangUp) {
        ::close(connection);
        return;
    }
    std::string head = statusLine(answer.status);
    if (!answer.location.empty()) head += "Location: " + answer.location + "\r\n";
    // An endless body has no length to announce.
    if (!answer.endless) head += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    if (sendAll(connection, head)) {
        const auto until = std::chrono::steady_clock::now() + answer.stall;
        while (!stopping_ && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // An ordinary body goes out once. `sent_` grows only by bodies sent whole.
        do {
            if (!sendAll(connection, answer.body)) break;
            sent_ += answer.body.size();
        } while (answer.endless && !stopping_);
    }
    ::close(connection);
}

}  // namespace testing_support
