#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Orvane::MMO {

/// The processes in which the database service's password hashes run. An argon2id hash maps 19 MiB of its own,
/// faults every page in and unmaps it again; run in the service's own process, several at a time, every other change
/// to the process's memory map (a store worker's heap that grows, the frame's own allocations) waits behind them, for
/// seconds under a burst of logins. A hashing process has a memory map of its own, and takes one request at a time
/// over a socket. Each runs the service's program afresh rather than a copy of the service, whose store threads may
/// hold locks at the moment of a copy. They are started when first needed, up to as many as the store has hashing
/// threads, and end when the service does.
class HashingProcesses {
public:
    /// The service's own, which stays until the process ends.
    static HashingProcesses& Shared();

    explicit HashingProcesses(int maxProcesses);
    ~HashingProcesses();
    HashingProcesses(const HashingProcesses&) = delete;
    HashingProcesses& operator=(const HashingProcesses&) = delete;

    /// The stored form of the password, made with the given passes and memory. Throws when the hash fails or its
    /// process ended before it answered.
    std::string Hash(const std::string& password, unsigned long long passes, size_t memory);
    /// Whether the password matches the stored form.
    bool Verify(const std::string& password, const std::string& stored);

    /// The processes that are running now.
    std::vector<int> ProcessIds() const;

private:
    struct Process {
        int pid = -1;
        int socket = -1;
    };
    struct Request;

    /// The answer of an idle process, or of a new one; throws as Hash does.
    std::string Ask(const Request& request);
    /// An idle process, or a new one when there are fewer than the most; waits while all of them hash.
    Process Take();
    static std::optional<Process> Start();
    static void Stop(const Process& process);

    const int _maxProcesses;
    mutable std::mutex _mutex;
    std::condition_variable _free;
    std::vector<Process> _idle;
    std::vector<int> _running;
};

} // namespace Orvane::MMO
