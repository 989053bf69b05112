#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace Orvane::Testing {

/// A TCP relay on loopback between a client of a MariaDB server and the server, which reads the client's statements
/// as they pass. Armed, it lets the next transaction that mentions a text commit, and keeps the server's answer to that
/// COMMIT from the client: once the answer has come, it runs what it was armed with and cuts both sides of that
/// connection, so the client cannot tell whether its transaction was stored. Everything else passes as it is. It runs
/// on a thread of its own, so it forwards while the test waits.
class CommitRelay {
public:
    /// Listens on the port, which the test takes from the port allocator, and connects each client to the server's.
    CommitRelay(uint16_t port, uint16_t serverPort);
    ~CommitRelay();
    CommitRelay(const CommitRelay&) = delete;

    uint16_t Port() const { return _port; }
    /// Tells a transaction by its statements, one a line.
    using Match = std::function<bool(const std::string& statements)>;
    /// The next transaction that matches is cut after its commit; `then` runs on the relay's thread once the server
    /// has answered that COMMIT, before the cut.
    void Arm(Match matches, std::function<void()> then = {});
    /// A match of the transactions that hold the text.
    static Match Holding(std::string text, int times = 1);
    /// Gives up an arming that has not struck.
    void Disarm();
    /// How many commits it has cut.
    int Cuts() const { return _cuts; }
    /// The statements of the transaction that it cut last, for a failure's report.
    std::string LastCut() const;

private:
    void Serve();

    uint16_t _port = 0;
    uint16_t _serverPort = 0;
    int _listener = -1;
    int _wake[2] = {-1, -1};
    std::atomic<bool> _isStopping = false;
    std::atomic<int> _cuts = 0;
    mutable std::mutex _mutex;
    Match _armed;
    std::function<void()> _then;
    std::string _lastCut;
    std::thread _thread;
};

} // namespace Orvane::Testing
