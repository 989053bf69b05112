/*
 * Runs functions in a second process of the same program, over a socket pair. Run sends a
 * function's distance from a common origin with its argument bytes and blocks until the reply. The
 * peer, looping in ServeIfAsked, calls the function and answers with its failed checks and result
 * bytes, and the parent reports those failures as its own. Closing the parent's socket ends the
 * loop, and the exit status tells whether the peer ended well.
 */
#include "support/Peer.h"

#include <csignal>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/scene/World.h"

namespace Orvane::Testing {

using namespace Engine;

namespace {

constexpr std::string_view SERVE_OPTION = "--serve-parent";
/// The descriptor under which a peer finds its end of the socket.
constexpr int PARENT_SOCKET = 100;

// The peers started and not yet reaped in this process, which EngineTest::Step steps along with
// the world.
std::vector<PeerProcess*> living;

bool Send(int socket, ByteSpan message) {
    const uint64_t size = message.size();
    // The size goes first, because a stream keeps no message boundaries. MSG_NOSIGNAL turns a
    // closed socket into a false result, where SIGPIPE would end the process.
    return send(socket, &size, sizeof size, MSG_NOSIGNAL) == sizeof size &&
           send(socket, message.data(), size, MSG_NOSIGNAL) == static_cast<ssize_t>(size);
}

std::optional<std::vector<uint8_t>> Receive(int socket) {
    uint64_t size = 0;
    // MSG_WAITALL gathers a message that arrives in pieces. A short count means that the other
    // side has closed or failed.
    if (recv(socket, &size, sizeof size, MSG_WAITALL) != sizeof size)
        return std::nullopt;
    std::vector<uint8_t> message(size);
    return recv(socket, message.data(), size, MSG_WAITALL) == static_cast<ssize_t>(size) ? std::optional(message)
                                                                                         : std::nullopt;
}

/// Both processes are the same program at different addresses, so a function is named by its distance from this one.
intptr_t CodeOrigin() {
    return reinterpret_cast<intptr_t>(&CodeOrigin);
}

class FailureCollector : public ::testing::EmptyTestEventListener {
public:
    std::vector<std::string> failures;

    void OnTestPartResult(const ::testing::TestPartResult& result) override {
        if (result.failed())
            failures.push_back(fmt::format("{}:{}: {}", result.file_name() ? result.file_name() : "",
                                           result.line_number(), result.message()));
    }
};

} // namespace

PeerProcess::PeerProcess() {
    int sockets[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
        throw std::system_error(errno, std::generic_category(), "socketpair");
    _socket = sockets[0];

    // The link leads to the running program whatever the working folder or the name it was started
    // by.
    std::string program = std::filesystem::read_symlink("/proc/self/exe");
    std::string option(SERVE_OPTION);
    char* const arguments[] = {program.data(), option.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both sockets close on exec, but the duplicate made here does not, so it is the end that the
    // peer inherits.
    posix_spawn_file_actions_adddup2(&actions, sockets[1], PARENT_SOCKET);
    const int error = posix_spawn(&_process, program.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this end too, a read would not notice that the peer had died.
    close(sockets[1]);
    if (error != 0)
        throw std::system_error(error, std::generic_category(), program);
    living.push_back(this);
}

PeerProcess::~PeerProcess() {
    if (IsAlive())
        EXPECT_EQ(Reap(), 0) << "A peer did not end well";
}

void PeerProcess::Kill() {
    if (!IsAlive())
        return;
    kill(_process, SIGKILL);
    Reap();
}

int PeerProcess::Reap() {
    // The socket must close before the wait: a peer leaves its loop only at the end of the stream,
    // so waiting first would hang unless it had been killed.
    std::erase(living, this);
    close(_socket);
    int status = 0;
    waitpid(std::exchange(_process, 0), &status, 0);
    return status;
}

const std::vector<PeerProcess*>& PeerProcess::All() {
    return living;
}

void PeerProcess::Step(double seconds) {
    WireWriter arguments;
    arguments.Value(seconds);
    Run([](WireReader& reader, WireWriter&) { World::Step(reader.Read<double>()); }, arguments);
}

std::vector<uint8_t> PeerProcess::Run(Errand errand, const WireWriter& arguments) {
    WireWriter request;
    // If the origin is at 5000 and the function at 5400, 400 is sent, and a peer whose origin is
    // at 9000 calls 9400. The function must therefore belong to the program itself, not to a
    // shared library, and cannot be a lambda with captures.
    request.Value(int64_t{reinterpret_cast<intptr_t>(errand) - CodeOrigin()});
    request.Bytes(arguments.Data());
    const auto reply = IsAlive() && Send(_socket, request.Data()) ? Receive(_socket) : std::nullopt;
    if (!reply)
        throw std::runtime_error("A peer has gone");

    WireReader reader(*reply);
    // The failures come before the result in the reply, so they must be read first.
    for (const std::string& failure : reader.Read<std::vector<std::string>>())
        ADD_FAILURE() << "In a peer, at " << failure;
    return reader.Read<std::vector<uint8_t>>();
}

// One slot per process, where an errand can leave objects for later errands to use.
std::shared_ptr<void>& PeerProcess::Rig() {
    static std::shared_ptr<void> rig;
    return rig;
}

std::optional<int> PeerProcess::ServeIfAsked(std::span<char* const> arguments) {
    if (arguments.size() != 2 || arguments[1] != SERVE_OPTION)
        return std::nullopt;
    // The kernel kills the peer if its parent dies, so a crashed test leaves none behind.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Not deleted here, since the listener list takes ownership.
    auto* collector = new FailureCollector();
    ::testing::UnitTest::GetInstance()->listeners().Append(collector);

    while (const auto request = Receive(PARENT_SOCKET)) {
        WireReader reader(*request);
        WireWriter result;
        try {
            reinterpret_cast<Errand>(CodeOrigin() + reader.Read<int64_t>())(reader, result);
        } catch (const std::exception& exception) {
            // An exception becomes a failure in the reply, and the peer goes on to serve the next
            // request.
            ADD_FAILURE() << exception.what();
        }
        WireWriter reply;
        // Taking the failures empties the list, so each is reported once. Only those that come
        // after the last reply decide the exit status.
        reply.Values(std::exchange(collector->failures, {}), result.Data());
        Send(PARENT_SOCKET, reply.Data());
    }
    // Destroyed before the list is read, so a check that fails during this cleanup still makes the
    // peer end with a failure.
    Rig().reset();
    return collector->failures.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace Orvane::Testing
