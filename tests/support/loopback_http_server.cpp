/*
 * Serves canned replies over real sockets. The constructor starts a thread in `serve`, which hands
 * each accepted connection to a thread of its own running `answer`. `mutex_` guards the replies,
 * the request count, the stop flag and the thread list, so a test may call `on` while the server
 * runs. To stop, the destructor sets the flag, wakes the stalled replies and joins the threads.
 */
#include "tests/support/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testing_support {

namespace {

void sendAll(int connection, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // May take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer into
        // an error return instead of a SIGPIPE that would end the test program.
        ssize_t n = ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return; // the client went away
        sent += static_cast<std::size_t>(n);
    }
}

const char* reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname below reads back which.
    at.sin_port = 0;
    socklen_t length = sizeof at;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&at), &length) != 0)
        throw std::runtime_error("the loopback server cannot listen");
    port_ = ntohs(at.sin_port);
    // Started last, when the socket is already listening.
    acceptor_ = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        // Changing the flag under the lock means a stalled thread cannot miss the wake-up between
        // testing it and going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    // Joined first: after this nobody adds to `connections_`, so the loop can walk it without the
    // lock, which the connection threads may still need.
    acceptor_.join();
    for (std::thread& c : connections_)
        c.join();
    ::close(listener_);
}

void LoopbackHttpServer::on(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    replies_[path] = std::move(reply);
}

std::string LoopbackHttpServer::address(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int LoopbackHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void LoopbackHttpServer::serve() {
    while (true) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        pollfd waiting{listener_, POLLIN, 0};
        // The 20 ms limit makes the loop come back to the stop flag even when no client connects.
        if (::poll(&waiting, 1, 20) <= 0) continue;
        int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, connection] {
            answer(connection);
            ::close(connection);
        });
    }
}

void LoopbackHttpServer::answer(int connection) {
    std::string request;
    char buffer[4096];
    // The head may arrive in pieces, so it is gathered until the blank line that ends it.
    while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    // For "GET /a.zip HTTP/1.1" the start is 4 and the path runs to the next space: "/a.zip".
    std::size_t start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    Reply reply;
    {
        std::unique_lock lock(mutex_);
        // Counted before the stall, so a request that is held open is included.
        ++requests_;
        auto found = replies_.find(path);
        if (found != replies_.end())
            reply = found->second;
        else
            reply = Reply{404, "no such file", {}, false, false};
        if (reply.stall) {
            // Waiting releases the mutex, so other connections are still answered meanwhile.
            stopped_.wait(lock, [this] { return stopping_; });
            return;
        }
    }
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reason(reply.status) + "\r\n";
    for (const auto& [name, value] : reply.headers)
        head += name + ": " + value + "\r\n";
    // Without a length, the client can tell the end of the body only by the connection closing.
    if (!reply.noLength) head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    sendAll(connection, head);
    sendAll(connection, reply.body);
}

} // namespace testing_support
