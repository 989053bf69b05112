#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Orvane::Testing {

/// A real server program, orvane-server unless told otherwise, started as its own process in a working folder of its
/// own, talking on loopback alone. It is stopped by its process id, and at the latest when this is destroyed: killed,
/// or asked to stop first when its options say so.
class ServerProcess {
public:
    struct Options {
        /// Its command line, after the program's name.
        std::vector<std::string> arguments;
        /// Its environment beyond this process's, each "NAME=value" in place of any of this process's by that name.
        std::vector<std::string> environment;
        /// Its working folder, which it keeps its files in. Made when missing.
        std::filesystem::path folder;
        /// The program, beside the tests; orvane-server when empty.
        std::string program;
        /// A file that what it prints is appended to as it prints it, which other processes may write to too, each
        /// line where it came; Output, WaitFor and Printed then read that file, the others' lines among its own. When
        /// empty, what it prints comes to this process alone.
        std::filesystem::path log;
        /// How long it is given to stop by itself, asked with SIGTERM, when this is destroyed, before it is killed;
        /// at 0 it is killed at once.
        double stopSeconds = 0;
    };

    /// A port of loopback that nothing uses now, for UDP and TCP alike, held until the test that asked for it ends (its
    /// suite, when asked for as the suite sets up; the process, outside any test): no other test's process on this
    /// machine is given it meanwhile, of this run or of another. It lies below the ports that the system gives clients'
    /// sockets, so that a server started again on it finds it still free.
    static uint16_t FreePort();
    /// The same, for a server that listens on TCP.
    static uint16_t FreeTcpPort();
    /// The first of `count` such ports in a row, for a server that hands them out from the first on.
    static uint16_t FreePorts(int count);
    /// Enough ports in a row for a map-spawn server, whose maps and instances take the ports after its first.
    static constexpr int SPAWNED_PORTS = 32;
    /// A folder for one test's servers under the build, emptied.
    static std::filesystem::path TestFolder(std::string_view name);

    explicit ServerProcess(Options options);
    ServerProcess(const ServerProcess&) = delete;
    ~ServerProcess();

    /// Starts it; the folder and its files stay from an earlier start.
    void Start();
    /// Waits until it has printed, since it last started, a line that contains the text, or has ended. False when it
    /// has not printed it.
    bool WaitFor(std::string_view text, double seconds = 30);
    /// Asks it to stop with SIGTERM and waits for its end, killing it when it takes longer. Its exit code, or -1 when
    /// it had to be killed or died of a signal.
    int Stop(double seconds = 15);
    /// Ends it at once with SIGKILL, as a crash would.
    void Kill();
    /// Stops it where it is with SIGSTOP, as a stalled machine would, and lets it go on with SIGCONT.
    void Pause();
    void Resume();
    bool IsRunning() const { return _pid > 0; }
    /// How its last run ended once it has been seen to end: its exit code, or -1 when it died of a signal.
    std::optional<int> ExitCode() const { return _exitCode; }
    pid_t Pid() const { return _pid; }
    /// Everything it has printed, both streams in the order they came; with a log, everything in the log.
    const std::string& Output();
    /// How many times it has printed the text, over all its runs.
    size_t Printed(std::string_view text);

private:
    bool IsLogged() const { return !_options.log.empty(); }
    void Read(int timeoutMilliseconds);
    int Reap(int options);

    Options _options;
    pid_t _pid = 0;
    /// Where what it prints is read from: the pipe that it prints to, or its log.
    int _output = -1;
    std::string _text;
    size_t _startOfRun = 0;
    std::optional<int> _exitCode;
};

} // namespace Orvane::Testing
