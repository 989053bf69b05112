#include "support/ServerProcess.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/base/Files.h"

extern char** environ;

namespace Orvane::Testing {
namespace {

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// Whether the port of loopback can be had now; when it can and the port is 0, the one that the system gave.
std::optional<uint16_t> Bound(int type, uint16_t port) {
    const int probe = socket(AF_INET, type | SOCK_CLOEXEC, 0);
    if (probe < 0)
        throw std::system_error(errno, std::generic_category(), "a socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    socklen_t size = sizeof address;
    const bool isBound = bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                         getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) == 0;
    close(probe);
    return isBound ? std::optional(ntohs(address.sin_port)) : std::nullopt;
}

/// The first port that the system gives the sockets that name none, such as every client's.
uint16_t FirstEphemeralPort() {
    int first = 0;
    std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> first;
    return static_cast<uint16_t>(std::clamp(first, 0, 65535));
}

/// Whether the port can be had now on loopback, by UDP and TCP alike: a server may take either on it.
bool IsFree(uint16_t port) {
    return Bound(SOCK_DGRAM, port) && Bound(SOCK_STREAM, port);
}

/// The ports that this process holds, each by a lock on a file of its own that every test's process on this machine
/// asks for before it takes the port, so that two tests, of one run or of two, never take one port. The system lets
/// the lock go when the process ends, however it ends.
class HeldPorts {
public:
    HeldPorts() : _folder(std::filesystem::temp_directory_path() / "orvane-test-ports") {
        std::filesystem::create_directories(_folder);
        std::error_code ignored;
        std::filesystem::permissions(_folder, std::filesystem::perms::all, ignored);
    }

    /// The first of `count` ports in a row, held from now on, below those that the system hands out: a server that
    /// is killed and started again on its port must not find it taken meanwhile by a client's socket.
    uint16_t Take(int count) {
        const std::lock_guard lock(_mutex);
        const Scope scope = CurrentScope();
        constexpr int LOWEST = 20000;
        const int ephemeral = FirstEphemeralPort();
        const int highest = (ephemeral > LOWEST + 1000 ? ephemeral : 65536) - count;
        for (int attempt = 0; attempt < 400; ++attempt) {
            const int first = std::uniform_int_distribution<int>(LOWEST, highest)(_random);
            std::vector<int> locks;
            bool isFree = true;
            for (int port = first; isFree && port < first + count; ++port) {
                const int file = Lock(static_cast<uint16_t>(port));
                isFree = file >= 0;
                if (isFree) {
                    locks.push_back(file);
                    isFree = IsFree(static_cast<uint16_t>(port));
                }
            }
            if (isFree) {
                for (const int file : locks)
                    _held.push_back({file, scope});
                return static_cast<uint16_t>(first);
            }
            for (const int file : locks)
                close(file);
        }
        throw std::runtime_error(fmt::format("no {} free ports in a row of loopback", count));
    }

    /// How long a port is held: while the test that took it runs, while its suite runs (one taken as the suite set up
    /// its servers), or while the process runs (one taken outside any test). A program that runs its tests again and
    /// again would otherwise hold the ports of every round, and in the end leave other tests none.
    enum class Scope { Test, Suite, Process };

    /// Lets go the ports held for the test or the suite that has ended. Its servers are stopped by then.
    void Release(Scope ended) {
        const std::lock_guard lock(_mutex);
        std::erase_if(_held, [ended](const HeldPort& held) {
            if (held.scope != ended)
                return false;
            close(held.file);
            return true;
        });
    }

private:
    struct HeldPort {
        int file = -1;
        Scope scope = Scope::Process;
    };

    static Scope CurrentScope() {
        const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
        if (tests.current_test_info())
            return Scope::Test;
        return tests.current_test_suite() ? Scope::Suite : Scope::Process;
    }

    /// The open file whose lock holds the port, or -1 when another process holds it.
    int Lock(uint16_t port) {
        const std::string path = (_folder / std::to_string(port)).string();
        const int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (file < 0)
            throw std::system_error(errno, std::generic_category(), path);
        if (flock(file, LOCK_EX | LOCK_NB) != 0) {
            close(file);
            return -1;
        }
        return file;
    }

    std::filesystem::path _folder;
    std::mutex _mutex;
    std::mt19937 _random{std::random_device{}()};
    std::vector<HeldPort> _held;
};

HeldPorts& Held();

/// Lets the ports of each test go as it ends, and those of each suite as it ends.
class PortRelease : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { Held().Release(HeldPorts::Scope::Test); }

    void OnTestSuiteEnd(const testing::TestSuite&) override { Held().Release(HeldPorts::Scope::Suite); }
};

HeldPorts& Held() {
    static HeldPorts* held = [] {
        // The test runner owns the listener from here on.
        testing::UnitTest::GetInstance()->listeners().Append(new PortRelease());
        return new HeldPorts();
    }();
    return *held;
}

} // namespace

uint16_t ServerProcess::FreePort() {
    return Held().Take(1);
}

uint16_t ServerProcess::FreeTcpPort() {
    return Held().Take(1);
}

uint16_t ServerProcess::FreePorts(int count) {
    return Held().Take(count);
}

std::filesystem::path ServerProcess::TestFolder(std::string_view name) {
    const std::filesystem::path folder =
        Engine::Files::ProgramFolder().parent_path() / "test-servers" / fmt::format("{}-{}", name, getpid());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

ServerProcess::ServerProcess(Options options) : _options(std::move(options)) {
    std::filesystem::create_directories(_options.folder);
    Start();
}

ServerProcess::~ServerProcess() {
    if (_options.stopSeconds > 0)
        Stop(_options.stopSeconds);
    Kill();
    if (_output >= 0)
        close(_output);
}

void ServerProcess::Start() {
    if (IsRunning())
        return;
    // What the process prints to: the write end of a pipe to this process, or its log.
    int printsTo = -1;
    if (IsLogged()) {
        const std::string log = _options.log.string();
        printsTo = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (printsTo < 0)
            throw std::system_error(errno, std::generic_category(), log);
        if (_output < 0)
            _output = open(log.c_str(), O_RDONLY | O_CLOEXEC);
        if (_output < 0) {
            const int error = errno;
            close(printsTo);
            throw std::system_error(error, std::generic_category(), log);
        }
        Read(0);
    } else {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0)
            throw std::system_error(errno, std::generic_category(), "pipe");
        if (_output >= 0)
            close(_output);
        _output = ends[0];
        fcntl(_output, F_SETFL, O_NONBLOCK);
        printsTo = ends[1];
    }
    const std::string program =
        (Engine::Files::ProgramFolder() / (_options.program.empty() ? "orvane-server" : _options.program)).string();
    std::vector<std::string> arguments{program};
    arguments.insert(arguments.end(), _options.arguments.begin(), _options.arguments.end());
    std::vector<std::string> environment = _options.environment;
    const auto isGiven = [&](std::string_view variable) {
        const std::string_view name = variable.substr(0, variable.find('='));
        return std::ranges::any_of(_options.environment, [&](const std::string& given) {
            return given.size() > name.size() && given.starts_with(name) && given[name.size()] == '=';
        });
    };
    for (char** variable = environ; *variable; ++variable) {
        if (!isGiven(*variable))
            environment.emplace_back(*variable);
    }
    const auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> list;
        for (std::string& text : texts)
            list.push_back(text.data());
        list.push_back(nullptr);
        return list;
    };
    std::vector<char*> argv = pointers(arguments);
    std::vector<char*> envp = pointers(environment);

    const pid_t pid = fork();
    if (pid < 0)
        throw std::system_error(errno, std::generic_category(), "fork");
    if (pid == 0) {
        dup2(printsTo, STDOUT_FILENO);
        dup2(printsTo, STDERR_FILENO);
        if (chdir(_options.folder.c_str()) != 0)
            _exit(126);
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    close(printsTo);
    _startOfRun = _text.size();
    _exitCode.reset();
    _pid = pid;
}

void ServerProcess::Read(int timeoutMilliseconds) {
    if (_output < 0)
        return;
    if (IsLogged()) {
        // A file is always ready: what has come since the last read is there, or it is waited for once.
        for (int round = 0; round < 2; ++round) {
            char buffer[4096];
            bool isNew = false;
            ssize_t count = 0;
            while ((count = read(_output, buffer, sizeof buffer)) > 0) {
                _text.append(buffer, static_cast<size_t>(count));
                isNew = true;
            }
            if (isNew || timeoutMilliseconds <= 0)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMilliseconds));
            timeoutMilliseconds = 0;
        }
        return;
    }
    pollfd waiting{.fd = _output, .events = POLLIN};
    if (poll(&waiting, 1, timeoutMilliseconds) <= 0)
        return;
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(_output, buffer, sizeof buffer);
        if (count > 0) {
            _text.append(buffer, static_cast<size_t>(count));
            continue;
        }
        if (count == 0) {
            close(_output);
            _output = -1;
        }
        return;
    }
}

size_t ServerProcess::Printed(std::string_view text) {
    const std::string& output = Output();
    size_t count = 0;
    for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + text.size()))
        ++count;
    return count;
}

const std::string& ServerProcess::Output() {
    Read(0);
    return _text;
}

bool ServerProcess::WaitFor(std::string_view text, double seconds) {
    const double deadline = Now() + seconds;
    const size_t from = _startOfRun;
    // Nothing more comes once it has ended and its pipe has closed; its log may be written to by others still.
    while (_text.find(text, from) == std::string::npos) {
        if (Now() > deadline || (!IsRunning() && (IsLogged() || _output < 0)))
            return false;
        Read(50);
        if ((IsLogged() || _output < 0) && IsRunning())
            Reap(WNOHANG);
    }
    return true;
}

int ServerProcess::Reap(int options) {
    int status = 0;
    if (_pid <= 0 || waitpid(_pid, &status, options) != _pid)
        return -1;
    _pid = 0;
    Read(0);
    _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return *_exitCode;
}

int ServerProcess::Stop(double seconds) {
    if (!IsRunning())
        return -1;
    kill(_pid, SIGTERM);
    const double deadline = Now() + seconds;
    while (Now() < deadline) {
        Read(20);
        const pid_t pid = _pid;
        const int code = Reap(WNOHANG);
        if (_pid == 0 && pid != 0)
            return code;
    }
    Kill();
    return -1;
}

void ServerProcess::Kill() {
    if (IsRunning()) {
        kill(_pid, SIGKILL);
        Reap(0);
    }
    Read(0);
}

void ServerProcess::Pause() {
    if (IsRunning())
        kill(_pid, SIGSTOP);
}

void ServerProcess::Resume() {
    if (IsRunning())
        kill(_pid, SIGCONT);
}

} // namespace Orvane::Testing
