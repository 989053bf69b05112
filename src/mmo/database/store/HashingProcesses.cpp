#include "mmo/database/store/HashingProcesses.h"

#include <fcntl.h>
#include <sodium.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "mmo/database/store/StoreConnection.h"

namespace Orvane::MMO {

struct HashingProcesses::Request {
    /// A check of the stored form, or a new hash.
    bool isVerify = false;
    uint64_t passes = 0;
    uint64_t memory = 0;
    std::string password;
    std::string stored;
};

namespace {

/// Set in the environment of a hashing process to the descriptor of its socket: the program it runs is the service's
/// own, which then serves hashes from its start instead of doing what it was made for.
constexpr const char* HASHING_SOCKET_VARIABLE = "ORVANE_PASSWORD_HASHING_SOCKET";
/// The descriptor that a hashing process finds its socket on.
constexpr int HASHING_SOCKET = 3;
/// What a hashing process is called in the list of processes.
constexpr const char* HASHING_PROCESS_NAME = "orvane-password-hashing";

bool SendAll(int socket, const void* data, size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t sent = send(socket, bytes, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        bytes += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

bool ReceiveAll(int socket, void* data, size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t received = recv(socket, bytes, size, 0);
        if (received < 0 && errno == EINTR)
            continue;
        if (received <= 0)
            return false;
        bytes += received;
        size -= static_cast<size_t>(received);
    }
    return true;
}

template <class Value>
bool SendValue(int socket, Value value) {
    return SendAll(socket, &value, sizeof value);
}

template <class Value>
bool ReceiveValue(int socket, Value& value) {
    return ReceiveAll(socket, &value, sizeof value);
}

/// A text as its length and its bytes.
bool SendText(int socket, std::string_view text) {
    return SendValue(socket, static_cast<uint32_t>(text.size())) && SendAll(socket, text.data(), text.size());
}

bool ReceiveText(int socket, std::string& text) {
    // More than any password, stored form or complaint of the hash.
    constexpr uint32_t MAX_TEXT = 1 << 16;
    uint32_t size = 0;
    if (!ReceiveValue(socket, size) || size > MAX_TEXT)
        return false;
    text.resize(size);
    return ReceiveAll(socket, text.data(), size);
}

/// What a hashing process does with one request: the stored form, or for a check "1" or "0".
std::string Answer(const std::string& password, bool isVerify, uint64_t passes, uint64_t memory,
                   const std::string& stored) {
    if (isVerify)
        return crypto_pwhash_str_verify(stored.c_str(), password.data(), password.size()) == 0 ? "1" : "0";
    char hashed[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hashed, password.data(), password.size(), passes, memory, crypto_pwhash_ALG_ARGON2ID13) !=
        0)
        throw std::runtime_error("There is not enough memory to hash a password");
    return hashed;
}

/// A hashing process's whole life: one request at a time, until the service closes its end, or ends and so closes
/// it.
[[noreturn]] void Serve(int socket) {
    // The service's descriptors that were not closed as it started this program are not this process's to hold open.
    if (socket > 3)
        close_range(3, static_cast<unsigned>(socket) - 1, 0);
    close_range(static_cast<unsigned>(socket) + 1, ~0U, 0);
    if (sodium_init() < 0)
        _exit(1);
    // An interrupt from the terminal is for the service, which ends this process itself.
    std::signal(SIGINT, SIG_IGN);
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
    for (;;) {
        uint8_t isVerify = 0;
        uint64_t passes = 0;
        uint64_t memory = 0;
        std::string password;
        std::string stored;
        if (!ReceiveValue(socket, isVerify) || !ReceiveValue(socket, passes) || !ReceiveValue(socket, memory) ||
            !ReceiveText(socket, password) || !ReceiveText(socket, stored))
            _exit(0);
        uint8_t isDone = 1;
        std::string answer;
        try {
            answer = Answer(password, isVerify != 0, passes, memory, stored);
        } catch (const std::exception& failure) {
            isDone = 0;
            answer = failure.what();
        }
        sodium_memzero(password.data(), password.size());
        if (!SendValue(socket, isDone) || !SendText(socket, answer))
            _exit(0);
    }
}

/// A hashing process is the service's program started again with the variable set: it serves before the program's own
/// static objects are made, and never returns to it.
__attribute__((constructor(101))) void ServeIfHashingProcess() {
    const char* socket = std::getenv(HASHING_SOCKET_VARIABLE);
    if (socket && std::string_view(socket) == std::to_string(HASHING_SOCKET))
        Serve(HASHING_SOCKET);
}

/// The service's environment with the variable that makes its program a hashing process.
std::vector<std::string> HashingEnvironment() {
    std::vector<std::string> variables;
    const std::string prefix = std::string(HASHING_SOCKET_VARIABLE) + "=";
    for (char** variable = environ; variable && *variable; ++variable) {
        if (std::strncmp(*variable, prefix.c_str(), prefix.size()) != 0)
            variables.emplace_back(*variable);
    }
    variables.push_back(prefix + std::to_string(HASHING_SOCKET));
    return variables;
}

} // namespace

HashingProcesses& HashingProcesses::Shared() {
    // Never destroyed: a hashing thread of a store may still ask while the process ends, and the processes end by
    // themselves when the service's ends of their sockets close with it.
    static auto* processes = new HashingProcesses(StoreHasher::DefaultThreadCount());
    return *processes;
}

HashingProcesses::HashingProcesses(int maxProcesses) : _maxProcesses(std::max(1, maxProcesses)) {}

HashingProcesses::~HashingProcesses() {
    const std::lock_guard lock(_mutex);
    for (const Process& process : _idle)
        Stop(process);
}

std::string HashingProcesses::Hash(const std::string& password, unsigned long long passes, size_t memory) {
    return Ask({.isVerify = false, .passes = passes, .memory = memory, .password = password});
}

bool HashingProcesses::Verify(const std::string& password, const std::string& stored) {
    return Ask({.isVerify = true, .password = password, .stored = stored}) == "1";
}

std::vector<int> HashingProcesses::ProcessIds() const {
    const std::lock_guard lock(_mutex);
    std::vector<int> ids;
    // Without the places kept for processes that are being started.
    std::ranges::copy_if(_running, std::back_inserter(ids), [](int pid) { return pid > 0; });
    return ids;
}

std::optional<HashingProcesses::Process> HashingProcesses::Start() {
    // The service has threads of its own, so its process is never copied: the new process runs the program afresh
    // and is given only its end of the socket.
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return std::nullopt;
    int childEnd = ends[1];
    if (childEnd == HASHING_SOCKET) {
        // Moved to the descriptor it is kept on, it must not already be there: that would keep it closed on exec.
        childEnd = fcntl(ends[1], F_DUPFD_CLOEXEC, HASHING_SOCKET + 1);
        close(ends[1]);
        if (childEnd < 0) {
            close(ends[0]);
            return std::nullopt;
        }
    }
    std::vector<std::string> environment = HashingEnvironment();
    std::vector<char*> variables;
    for (std::string& variable : environment)
        variables.push_back(variable.data());
    variables.push_back(nullptr);
    std::string name = HASHING_PROCESS_NAME;
    char* arguments[] = {name.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, childEnd, HASHING_SOCKET);
    pid_t pid = -1;
    const int failure = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, arguments, variables.data());
    posix_spawn_file_actions_destroy(&actions);
    close(childEnd);
    if (failure != 0) {
        close(ends[0]);
        return std::nullopt;
    }
    return Process{pid, ends[0]};
}

void HashingProcesses::Stop(const Process& process) {
    // With its end of the socket closed, the process leaves as soon as it has nothing to do.
    close(process.socket);
    waitpid(process.pid, nullptr, 0);
}

std::string HashingProcesses::Ask(const Request& request) {
    // An idle process that has ended meanwhile (killed, say) is found out at the first request, which a new one takes.
    for (int attempt = 0;; ++attempt) {
        const Process process = Take();
        const int socket = process.socket;
        uint8_t isDone = 0;
        std::string answer;
        const bool isAnswered = SendValue(socket, static_cast<uint8_t>(request.isVerify ? 1 : 0)) &&
                                SendValue(socket, request.passes) && SendValue(socket, request.memory) &&
                                SendText(socket, request.password) && SendText(socket, request.stored) &&
                                ReceiveValue(socket, isDone) && ReceiveText(socket, answer);
        {
            const std::lock_guard lock(_mutex);
            if (isAnswered)
                _idle.push_back(process);
            else
                std::erase(_running, process.pid);
        }
        _free.notify_one();
        if (!isAnswered) {
            Stop(process);
            if (attempt == 0)
                continue;
            throw std::runtime_error("The password hashing process ended before it answered");
        }
        if (isDone == 0)
            throw std::runtime_error(answer);
        return answer;
    }
}

HashingProcesses::Process HashingProcesses::Take() {
    {
        std::unique_lock lock(_mutex);
        _free.wait(lock, [&] { return !_idle.empty() || static_cast<int>(_running.size()) < _maxProcesses; });
        if (!_idle.empty()) {
            const Process process = _idle.back();
            _idle.pop_back();
            return process;
        }
        // Counted before the start, so that no other thread starts one too many meanwhile.
        _running.push_back(-1);
    }
    const std::optional<Process> process = Start();
    {
        const std::lock_guard lock(_mutex);
        // This thread's place, kept for it before the start.
        const auto place = std::ranges::find(_running, -1);
        if (process)
            *place = process->pid;
        else
            _running.erase(place);
    }
    _free.notify_one();
    if (!process)
        throw std::runtime_error("No process could be started to hash a password");
    return *process;
}

} // namespace Orvane::MMO
