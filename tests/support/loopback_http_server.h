#pragma once
// A small HTTP server on the loopback address for the download tests: it answers each path as
// a test set it up, one thread per connection, and can hold a connection open without a word
// (a stalled server). It stops, and lets every held connection go, when destroyed.

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class LoopbackHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::map<std::string, std::string> headers;
        bool stall = false;    // read the request, then say nothing until the server stops
        bool noLength = false; // send the body without Content-Length, then close
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void on(const std::string& path, Reply reply);      // every other path: 404
    std::string address(const std::string& path) const; // "http://127.0.0.1:PORT/path"
    int requests() const;                               // requests read so far

private:
    void serve();
    void answer(int connection);

    int listener_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    int requests_ = 0;
    std::map<std::string, Reply> replies_;
    std::thread acceptor_;
    std::vector<std::thread> connections_;
};

} // namespace testing_support
