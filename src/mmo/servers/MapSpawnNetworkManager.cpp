/*
 * Runs map servers as child processes of the map-spawn server and keeps them going. A successful
 * cluster registration leads to SpawnMap for each map to serve, and later requests arrive over the
 * same cluster connection; SpawnMap picks a port, builds an argument vector and forks. Each frame,
 * Update reaps ended children and then restarts maps whose pause is over. _processes and _children
 * list the same children by process id and must change together. A port is with a child, in
 * _freePorts, in _heldPorts, or not yet reached by _portCounter.
 */
#include "mmo/servers/MapSpawnNetworkManager.h"

#include "core/DevExtUtils.h"
#include "core/logging/LoggedNames.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/base/Time.h"
#include "engine/net/transport/PortCheck.h"
#include "gamedata/GameInstance.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "mmo/servers/config/ProcessArguments.h"

#include <csignal>
#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves it to the program to declare this; Launch copies it for each child.
extern char** environ;

namespace Orvane::MMO {

using Engine::AckResponseCode;

namespace {

std::string Number(float value) {
    // Gives the shortest text that reads back as the same float, so 0.1f becomes "0.1" and a
    // position reaches the child without loss.
    return fmt::format("{}", value);
}

bool IsKnownMap(const std::string& mapId) {
    return !mapId.empty() && GameInstance::MapInfos.contains(mapId);
}

constexpr int32_t LAST_PORT = 65535;

/// How a child ended, for the log.
std::string EndOf(int status) {
    // A child killed with SIGKILL gives "signal 9", and one that exits with 1 gives "status 1".
    return WIFSIGNALED(status) ? fmt::format("signal {}", WTERMSIG(status))
                               : fmt::format("status {}", WEXITSTATUS(status));
}

} // namespace

void MapSpawnNetworkManager::Describe(TypeBuilder<MapSpawnNetworkManager>& type) {
    type.Base<Engine::NetManager>();
    type.Field("clusterServerAddress", &MapSpawnNetworkManager::clusterServerAddress);
    type.Field("clusterServerPort", &MapSpawnNetworkManager::clusterServerPort);
    type.Field("machineAddress", &MapSpawnNetworkManager::machineAddress);
    type.Field("exePath", &MapSpawnNetworkManager::exePath);
    type.Field("notSpawnInBatchMode", &MapSpawnNetworkManager::notSpawnInBatchMode);
    type.Field("startPort", &MapSpawnNetworkManager::startPort);
    type.Field("batchModeArguments", &MapSpawnNetworkManager::batchModeArguments);
    type.Field("isOverrideExePath", &MapSpawnNetworkManager::isOverrideExePath);
    type.Field("overrideExePath", &MapSpawnNetworkManager::overrideExePath);
    type.Field("editorNotSpawnInBatchMode", &MapSpawnNetworkManager::editorNotSpawnInBatchMode);
}

MapSpawnNetworkManager::MapSpawnNetworkManager() : _clusterClient(std::make_unique<ClusterClient>(*this)) {
    _clusterClient->onRegistered = [this](AckResponseCode code, UITextKeys) { OnResponseAppServerRegister(code); };
}

MapSpawnNetworkManager::~MapSpawnNetworkManager() {
    // Calls EndChildren and not the virtual Clean, since an override in a derived class can no
    // longer be reached from here. After OnDestroy no process is left in the list and this does
    // nothing.
    EndChildren();
}

void MapSpawnNetworkManager::Initialize() {
    // This concerns the manager's own transport. The one its children use is mapsUseWebSocket,
    // which decides how CanHave tests a port.
    useWebSocket = false;
    maxConnections = INT32_MAX;
}

void MapSpawnNetworkManager::RegisterMessages() {
    NetManager::RegisterMessages();
    // The handler sits on the cluster client, not on this manager's own server, because spawn
    // requests come down the connection that this process opened to the cluster.
    _clusterClient->Client().RegisterRequestHandler(
        ClusterRequests::SpawnMap, [this](Engine::RequestContext context, RequestSpawnMapMessage request,
                                          Engine::RequestResult<ResponseSpawnMapMessage> result) {
            HandleRequestSpawnMap(std::move(context), std::move(request), std::move(result));
        });
}

void MapSpawnNetworkManager::OnStartServer() {
    NetManager::OnStartServer();
    // Copied at each start, before the client starts, so a key set after construction still takes
    // effect.
    _clusterClient->connectKey = clusterConnectKey;
    _clusterClient->OnAppStart();
}

void MapSpawnNetworkManager::OnStopServer() {
    _clusterClient->OnAppStop();
    NetManager::OnStopServer();
}

void MapSpawnNetworkManager::OnStartClient(Engine::NetClient& client) {
    DevExtUtils::InvokeInstanceDevExtMethods(this, "OnStartClient", client);
    NetManager::OnStartClient(client);
}

void MapSpawnNetworkManager::OnStopClient() {
    // A running server still owns its map servers, so a client that stops beside it must not end
    // them.
    if (!IsServer()) {
        Clean();
    }
    NetManager::OnStopClient();
}

void MapSpawnNetworkManager::OnDestroy() {
    Clean();
    NetManager::OnDestroy();
}

void MapSpawnNetworkManager::Update() {
    NetManager::Update();
    _clusterClient->OnClientReceive();
    while (std::optional<std::function<void()>> action = _mainThreadActions.TryDequeue()) {
        Engine::Log::Guard(LogTag, *action);
    }
    // Reaping comes first so that a map whose port was taken, which is due at once, is started
    // again within the same frame.
    Reap();
    RestartDueMaps();
}

void MapSpawnNetworkManager::LateUpdate() {
    NetManager::LateUpdate();
    _clusterClient->Flush();
}

void MapSpawnNetworkManager::OnResponseAppServerRegister(AckResponseCode responseCode) {
    if (responseCode != AckResponseCode::Success || _hasSpawnedMaps) {
        // A registration after a loss finds its maps running already.
        return;
    }
    // Only Clean resets this, so the loop below runs once between two cleans.
    _hasSpawnedMaps = true;
    for (const std::string& mapId : MapsToServe()) {
        // With no instanceId, the request means the ordinary server of the map.
        const UITextKeys code = SpawnMap({.mapId = mapId});
        if (code != UITextKeys::NONE) {
            Engine::Log::Error(LogTag, "Cannot start the server of map \"{}\" ({})", mapId, LoggedRefusal(code));
        }
    }
}

// Keeps the order of spawnMaps and drops repeats: "a", "b", "a" gives "a", "b". A name that the
// game does not know is passed on here and refused by SpawnMap.
std::vector<std::string> MapSpawnNetworkManager::MapsToServe() const {
    std::vector<std::string> maps;
    if (spawnMaps.empty()) {
        for (const auto& [mapId, mapInfo] : GameInstance::MapInfos) {
            maps.push_back(mapId);
        }
        return maps;
    }
    for (const std::string& mapId : spawnMaps) {
        if (std::ranges::find(maps, mapId) == maps.end()) {
            maps.push_back(mapId);
        }
    }
    return maps;
}

void MapSpawnNetworkManager::FreePort(int32_t port) {
    _freePorts.Enqueue(port);
}

bool MapSpawnNetworkManager::CanHave(int32_t port) {
    // The port must be within 1 to 65535 here, as the cast would otherwise wrap it to another
    // port; TakePort sees to that for the ports it counts up.
    std::string failure = Engine::WhyCannotListen({}, static_cast<uint16_t>(port), mapsUseWebSocket);
    if (failure.empty()) {
        if (_heldPorts.erase(port) > 0) {
            Engine::Log::Info(LogTag, "Port {} can be had again", port);
        }
        return true;
    }
    // Only the first refusal is logged. Later ones replace the stored reason quietly, so a port
    // tried again and again does not fill the log.
    const auto [held, isNew] = _heldPorts.insert_or_assign(port, std::move(failure));
    if (isNew) {
        Engine::Log::Warning(LogTag, "Passing by port {}, which cannot be had ({}): another program may hold it", port,
                             held->second);
    }
    return false;
}

int32_t MapSpawnNetworkManager::TakePort() {
    // A returned port that is refused is moved to _heldPorts by CanHave, so taking it off the
    // queue does not lose it.
    for (size_t left = _freePorts.Count(); left > 0; --left) {
        const std::optional<int32_t> port = _freePorts.TryDequeue();
        if (!port) {
            break;
        }
        if (CanHave(*port)) {
            return *port;
        }
    }
    // The keys are copied because CanHave erases the entry when the port is free again, which
    // would leave a loop over the map itself with a dangling reference.
    std::vector<int32_t> held;
    for (const auto& [port, failure] : _heldPorts) {
        held.push_back(port);
    }
    for (const int32_t port : held) {
        if (CanHave(port)) {
            return port;
        }
    }
    // The counter starts at -1, so with startPort 8000 the first port tried is 8000. The last is
    // 65535, tried when the sum stands at 65534. The counter moves on even past refused ports,
    // which from then on are found through _heldPorts.
    while (startPort + _portCounter < LAST_PORT) {
        const int32_t port = startPort + ++_portCounter;
        if (port >= 1 && CanHave(port)) {
            return port;
        }
    }
    return 0;
}

bool MapSpawnNetworkManager::HasGivenUp(const std::string& mapId) const {
    const auto failures = _startFailures.find(mapId);
    return failures != _startFailures.end() && failures->second >= MAX_START_FAILURES;
}

bool MapSpawnNetworkManager::MayStartAgain(const std::string& mapId, const std::string& why) {
    // A map without an entry starts from 0. With a limit of 5, the first four failures return true
    // and the fifth logs the reason and returns false. Reap erases the count after a healthy run.
    if (++_startFailures[mapId] < MAX_START_FAILURES) {
        return true;
    }
    Engine::Log::Error(
        LogTag,
        "The server of map \"{}\" could not start: it failed {} times in a row, and the last time {}. It is "
        "not started again until the map-spawn server is restarted; the other maps are served as before",
        mapId, MAX_START_FAILURES, why);
    return false;
}

int32_t MapSpawnNetworkManager::ProcessOfMap(const std::string& mapId) const {
    for (const auto& [pid, child] : _children) {
        // Instances are skipped, so a running instance of a map does not pass for the map's
        // ordinary server.
        if (child.instanceId.empty() && child.mapId == mapId) {
            return pid;
        }
    }
    return 0;
}

void MapSpawnNetworkManager::HandleRequestSpawnMap(Engine::RequestContext context, RequestSpawnMapMessage request,
                                                   Engine::RequestResult<ResponseSpawnMapMessage> result) {
    // The answer is a success also when the ordinary server of the map was running already, since
    // SpawnMap returns NONE for that.
    const UITextKeys code = SpawnMap(request);
    result(code == UITextKeys::NONE ? AckResponseCode::Success : AckResponseCode::Error,
           {.message = code, .instanceId = request.instanceId, .requestId = request.requestId.value_or("")});
}

UITextKeys MapSpawnNetworkManager::SpawnMap(const RequestSpawnMapMessage& request) {
    if (request.mapId.empty()) {
        return UITextKeys::UI_ERROR_EMPTY_SCENE_NAME;
    }
    // Without a registration nothing is started; RestartDueMaps relies on this code being
    // different from that of a failed launch, so that waiting for the cluster does not count as a
    // failure of the map.
    if (!IsServer() || !_clusterClient->IsRegistered()) {
        return UITextKeys::UI_ERROR_APP_NOT_READY;
    }
    // Only what the game knows goes to a child.
    if (!IsKnownMap(request.mapId)) {
        Engine::Log::Warning(LogTag, "Asked for a map that the game does not have");
        return UITextKeys::UI_ERROR_EMPTY_SCENE_NAME;
    }
    // An ordinary map has at most one server, which makes a repeated request harmless. Instances
    // are not checked here, so each request for one starts a new process.
    if (request.instanceId.empty() && ProcessOfMap(request.mapId) != 0) {
        return UITextKeys::NONE;
    }
    const int32_t port = TakePort();
    if (port == 0) {
        Engine::Log::Error(LogTag, "No port from {} to {} can be had for the server of map \"{}\"", startPort,
                           LAST_PORT, request.mapId);
        return UITextKeys::UI_ERROR_CANNOT_EXCUTE_MAP_SERVER;
    }
    // SpawningPort shows this value only while Launch runs; -1 means that no launch is under way.
    _spawningPort = port;
    const int32_t pid = Launch(ChildArguments(request, port));
    _spawningPort = -1;
    if (pid <= 0) {
        // No child took the port, so it goes back to be used first by a later start.
        FreePort(port);
        return UITextKeys::UI_ERROR_CANNOT_EXCUTE_MAP_SERVER;
    }
    // Reap walks _processes and looks up the rest in _children, so a process must be entered in
    // both. The start time later decides whether its run was healthy.
    _processes.Add(pid);
    _children[pid] = {request.mapId, request.instanceId, port, Engine::Time::UnscaledNow()};
    Engine::Log::Info(LogTag, "Started the server of {} \"{}\" on port {} (process {})",
                      request.instanceId.empty() ? "map" : "an instance of map", request.mapId, port, pid);
    return UITextKeys::NONE;
}

std::vector<std::string> MapSpawnNetworkManager::ChildArguments(const RequestSpawnMapMessage& request,
                                                                int32_t port) const {
    namespace Args = ProcessArguments;
    // The first element is also the path that Launch executes, so it must stay in front.
    std::vector<std::string> arguments = {isOverrideExePath ? overrideExePath : ExePath()};
    if (!NotSpawnInBatchMode()) {
        // The text is cut at spaces alone and quotes have no meaning, so "-a  -b" gives two
        // arguments and the empty piece between them is dropped.
        for (const std::string& piece : Engine::Text::Split(batchModeArguments, ' ')) {
            if (!piece.empty()) {
                arguments.push_back(piece);
            }
        }
    }
    // Option and value become separate elements, so a value with spaces reaches the child whole.
    const auto add = [&](std::string_view option, std::string value) {
        arguments.emplace_back(option);
        arguments.push_back(std::move(value));
    };
    arguments.emplace_back(Args::ARG_START_MAP_SERVER);
    add(Args::ARG_MAP_ID, request.mapId);
    add(Args::ARG_MAP_PORT, std::to_string(port));
    add(Args::ARG_MACHINE_ADDRESS, machineAddress);
    add(Args::ARG_CENTRAL_ADDRESS, clusterServerAddress);
    add(Args::ARG_CLUSTER_PORT, std::to_string(clusterServerPort));
    // An ordinary map gets none of these options; the warp position and rotation of its request
    // are ignored.
    if (!request.instanceId.empty()) {
        add(Args::ARG_INSTANCE_ID, request.instanceId);
        add(Args::ARG_INSTANCE_POSITION_X, Number(request.instanceWarpPosition.x));
        add(Args::ARG_INSTANCE_POSITION_Y, Number(request.instanceWarpPosition.y));
        add(Args::ARG_INSTANCE_POSITION_Z, Number(request.instanceWarpPosition.z));
        // A flag without a value: its presence alone means true.
        if (request.instanceWarpOverrideRotation) {
            arguments.emplace_back(Args::ARG_INSTANCE_OVERRIDE_ROTATION);
        }
        add(Args::ARG_INSTANCE_ROTATION_X, Number(request.instanceWarpRotation.x));
        add(Args::ARG_INSTANCE_ROTATION_Y, Number(request.instanceWarpRotation.y));
        add(Args::ARG_INSTANCE_ROTATION_Z, Number(request.instanceWarpRotation.z));
    }
    arguments.insert(arguments.end(), childArguments.begin(), childArguments.end());
    return arguments;
}

int32_t MapSpawnNetworkManager::Launch(const std::vector<std::string>& arguments) const {
    // Everything the child needs is made before the fork: after it, only calls that are safe there.
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<std::string> variables;
    for (char** variable = environ; variable && *variable; ++variable) {
        const std::string_view entry(*variable);
        // The comparison includes the equals sign, so an own entry "KEY=new" replaces "KEY=old"
        // but leaves "KEY2=old" alone. Without this the child would receive both entries of the
        // same name.
        const bool replaced = std::ranges::any_of(childEnvironment, [&](const std::string& own) {
            const size_t equals = own.find('=');
            return equals != std::string::npos && entry.starts_with(std::string_view(own).substr(0, equals + 1));
        });
        if (!replaced) {
            variables.emplace_back(entry);
        }
    }
    variables.insert(variables.end(), childEnvironment.begin(), childEnvironment.end());
    std::vector<char*> envp;
    // Pointers are taken only once the list is complete, because a growing vector would move its
    // strings and leave earlier pointers dangling.
    for (const std::string& variable : variables) {
        envp.push_back(const_cast<char*>(variable.c_str()));
    }
    envp.push_back(nullptr);
    const pid_t parent = getpid();
    // The child writes here only when it cannot run the program; the pipe closes by itself when it can.
    int failure[2];
    // Close-on-exec is what makes a successful start visible: execve closes the child's write end,
    // and the parent then reads end of file.
    if (pipe2(failure, O_CLOEXEC) != 0) {
        Engine::Log::Error(LogTag, "Cannot start a map server: {}", std::strerror(errno));
        return 0;
    }

    const pid_t pid = fork();
    if (pid < 0) {
        Engine::Log::Error(LogTag, "Cannot start a map server: {}", std::strerror(errno));
        close(failure[0]);
        close(failure[1]);
        return 0;
    }
    if (pid == 0) {
        close(failure[0]);
        // The child ends with its parent, even one that was killed.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // A parent that died before the call above would send no signal any more; a changed parent
        // id reveals that case.
        if (getppid() != parent) {
            _exit(127);
        }
        // Nothing of this process's own, its sockets above all, stays open in the map server.
        close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
        // A blocked signal stays blocked across execve, so the mask is emptied; otherwise the
        // child might never receive the SIGTERM of EndChildren.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        // Returns only on failure. The path is used as it is, without a search through PATH, and a
        // relative one is resolved from the working directory.
        execve(argv[0], argv.data(), envp.data());
        const int error = errno;
        [[maybe_unused]] const ssize_t written = write(failure[1], &error, sizeof error);
        _exit(127);
    }
    // The parent's own write end has to go before the read, or end of file would never come and
    // the read would block for good.
    close(failure[1]);
    int error = 0;
    ssize_t got = 0;
    do {
        // Waits until the child has either become the new program, which gives 0 bytes, or sent
        // its errno. A signal that interrupts the wait only repeats it.
        got = read(failure[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(failure[0]);
    if (got > 0) {
        Engine::Log::Error(LogTag, "Cannot run {}: {}", argv[0], std::strerror(error));
        // The child is about to exit and was never entered in _processes, so it is reaped here;
        // Reap would not find it.
        waitpid(pid, nullptr, 0);
        return 0;
    }
    return pid;
}

void MapSpawnNetworkManager::Reap() {
    // Walks a copy, since ended processes are removed from the set on the way.
    for (const int32_t pid : _processes.Snapshot()) {
        int status = 0;
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        // A result of 0 means that the child still runs. ECHILD means that it was reaped
        // elsewhere, so it counts as ended with status 0; after another error it is tried again
        // next frame.
        if (ended == 0 || (ended < 0 && errno != ECHILD)) {
            continue;
        }
        _processes.Remove(pid);
        const auto found = _children.find(pid);
        if (found == _children.end()) {
            continue;
        }
        // Copied before the erase, as its fields are needed down to the end of the loop.
        const Child child = found->second;
        _children.erase(found);
        // Its socket has gone with it: a port that cannot be had now is another program's, which may be why it ended.
        const bool isPortHeld = !CanHave(child.port);
        if (!isPortHeld) {
            FreePort(child.port);
        }
        // The central server forgets it, and lets its players go, at once.
        const bool isInstance = !child.instanceId.empty();
        _clusterClient->Send(MMOMessageTypes::AppServerAddress,
                             CentralServerPeerInfo{.peerType = isInstance ? CentralServerPeerType::InstanceMapServer
                                                                          : CentralServerPeerType::MapServer,
                                                   .networkAddress = machineAddress,
                                                   .networkPort = child.port,
                                                   .extra = isInstance ? child.instanceId : child.mapId});
        // The lookup cannot fail: CanHave has just stored the reason for a port that it refused.
        const std::string why = isPortHeld ? fmt::format("({}): its port {} cannot be had ({})", EndOf(status),
                                                         child.port, _heldPorts.at(child.port))
                                           : fmt::format("({})", EndOf(status));
        Engine::Log::Warning(LogTag, "The server of map \"{}\" ended {}", child.mapId, why);
        if (!child.instanceId.empty() || !IsServer()) {
            continue;
        }
        // An ordinary map comes back, after a pause that grows while it keeps failing, or at once on another port when
        // its own was taken.
        const double now = Engine::Time::UnscaledNow();
        // Inserts the first pause only for a map without one, and refers to the stored value, so
        // the changes below last until the next end.
        double& pause = _restartPause.try_emplace(child.mapId, FIRST_RESTART_SECONDS).first->second;
        // Runs before this end is counted. A server that ran 75 seconds therefore starts over with
        // one failure and a pause of 1 second, however often it failed before.
        if (now - child.startedAt >= HEALTHY_SECONDS) {
            pause = FIRST_RESTART_SECONDS;
            _startFailures.erase(child.mapId);
        }
        if (!MayStartAgain(child.mapId, "it ended " + why + "; its own lines above say more")) {
            continue;
        }
        if (isPortHeld) {
            // The pause is neither waited for nor doubled, since the next start takes another
            // port. The end still counts towards the limit.
            _restartAt[child.mapId] = now;
        } else {
            // Uses the pause first and doubles it afterwards: four short runs in a row wait 1, 2,
            // 4 and 8 seconds, and the fifth has already left the loop at MayStartAgain.
            _restartAt[child.mapId] = now + pause;
            pause = std::min(pause * 2, LONGEST_RESTART_SECONDS);
        }
        _restartingScenes.Enqueue(child.mapId);
    }
}

void MapSpawnNetworkManager::RestartDueMaps() {
    const double now = Engine::Time::UnscaledNow();
    // The count is taken once, so maps put back in the queue below wait for the next frame instead
    // of keeping this loop going.
    for (size_t left = _restartingScenes.Count(); left > 0; --left) {
        std::optional<std::string> mapId = _restartingScenes.TryDequeue();
        if (!mapId) {
            break;
        }
        const auto due = _restartAt.find(*mapId);
        if (due != _restartAt.end() && now < due->second) {
            _restartingScenes.Enqueue(std::move(*mapId));
            continue;
        }
        if (due != _restartAt.end()) {
            _restartAt.erase(due);
        }
        // A spawn request may have started the map during its pause; the restart is then dropped.
        if (ProcessOfMap(*mapId) != 0) {
            continue;
        }
        const UITextKeys code = SpawnMap({.mapId = *mapId});
        // Only a missing port or a failed launch counts as a failure. The test order matters,
        // because MayStartAgain raises the count each time it is called.
        if (code == UITextKeys::UI_ERROR_CANNOT_EXCUTE_MAP_SERVER &&
            !MayStartAgain(*mapId, "it could not be run, for the reason logged above")) {
            continue;
        }
        if (code != UITextKeys::NONE) {
            // Not now: perhaps the cluster is away. It tries again after the pause.
            _restartAt[*mapId] = now + _restartPause[*mapId];
            _restartingScenes.Enqueue(std::move(*mapId));
        }
    }
}

void MapSpawnNetworkManager::Clean() {
    DevExtUtils::InvokeInstanceDevExtMethods(this, "Clean");
    _spawningPort = -1;
    // The next start counts from startPort again. A port still bound by a child that is ending is
    // refused by CanHave and passed by.
    _portCounter = -1;
    while (_freePorts.TryDequeue()) {
    }
    while (_mainThreadActions.TryDequeue()) {
    }
    // These ends do not go through Reap, so none of them queues a restart; the queue is emptied
    // after it all the same.
    EndChildren();
    while (_restartingScenes.TryDequeue()) {
    }
    _restartAt.clear();
    _restartPause.clear();
    _startFailures.clear();
    _heldPorts.clear();
    _hasSpawnedMaps = false;
}

namespace {

/// Waits, off the main thread, for children that were asked to end, and kills those still there after the grace.
void AwaitEnd(std::vector<int32_t> pids, double graceSeconds, std::shared_ptr<std::atomic<int>> ending) {
    // From here on only the arguments are used and nothing of the manager, which may be gone
    // before the grace is over.
    const double deadline = Engine::Time::Steady() + graceSeconds;
    while (!pids.empty() && Engine::Time::Steady() < deadline) {
        // An id that waitpid no longer knows was reaped already.
        *ending -=
            static_cast<int>(std::erase_if(pids, [](int32_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    for (const int32_t pid : pids) {
        // The ids left are unreaped children, so the system cannot have given them to other
        // processes. The wait after the kill blocks only this thread.
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        --*ending;
    }
}

} // namespace

void MapSpawnNetworkManager::EndChildren() {
    std::vector<int32_t> stopping;
    // Each still unreaped, so the id is still that of our own child.
    for (const int32_t pid : _processes.Snapshot()) {
        // A result of 0 means still running. With any other result the child has been reaped
        // already, by this call or earlier, and a signal to its id could hit a stranger.
        if (waitpid(pid, nullptr, WNOHANG) == 0) {
            kill(pid, SIGTERM);
            stopping.push_back(pid);
        }
        // Taken off the list in either case, so that Reap does not compete with the waiting thread
        // for the same child.
        _processes.Remove(pid);
    }
    _children.clear();
    // The frame goes on while they end: a map server may take its time to save its players.
    if (!stopping.empty()) {
        *_ending += static_cast<int>(stopping.size());
        std::thread(AwaitEnd, std::move(stopping), STOP_GRACE_SECONDS, _ending).detach();
    }
}

} // namespace Orvane::MMO
