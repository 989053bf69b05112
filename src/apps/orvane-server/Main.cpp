#include <csignal>

#include <atomic>
#include <thread>

#include "addons/Addons.h"
#include "apps/orvane-server/ClusterRoles.h"
#include "apps/orvane-server/DatabaseService.h"
#include "apps/orvane-server/LoadFigures.h"
#include "apps/orvane-server/MapServerRole.h"
#include "apps/orvane-server/ServerInstance.h"
#include "core/Vocabulary.h"
#include "engine/EngineTypes.h"
#include "engine/base/Files.h"
#include "engine/net/NetManager.h"
#include "engine/net/transport/UdpTransport.h"
#include "engine/net/transport/WebSocketTransport.h"
#include "engine/scene/Application.h"
#include "engine/scene/World.h"
#include "gamedata/GameInstance.h"
#include "host/Game.h"
#include "mmo/client/ClientTypes.h"
#include "mmo/database/service/DatabaseServiceTypes.h"
#include "mmo/servers/MapSpawnNetworkManager.h"
#include "mmo/servers/ServerTypes.h"
#include "mmo/servers/central/CentralNetworkManager.h"
#include "mmo/servers/map/MapNetworkManager.h"

namespace Orvane {
namespace {

namespace Application = Engine::Application;

/// Requests are handled once a frame, so the frame rate bounds how long an answer waits.
constexpr int FRAMES_PER_SECOND = 1000;
/// How long a stop waits for the requests under way to be answered.
constexpr double STOP_SECONDS = 10;
/// Long enough for a request under way and the last save's retries.
constexpr double LINGER_STOP_SECONDS = 25;
/// How long a stop waits for the players put out to take their last messages: one who answers later is cut off.
/// Within the time that a map-spawn server gives its map servers to end.
constexpr double FAREWELL_SECONDS = 2;
/// The longest sleep between frames of the database service alone.
constexpr double SERVICE_LONGEST_WAIT_SECONDS = 0.02;
constexpr std::string_view LOG_TAG = "OrvaneServer";

std::atomic<bool> isStopAsked = false;

void AskToStop(int) {
    isStopAsked = true;
}

constexpr std::string_view USAGE = R"(Usage: orvane-server [-OPTION VALUE | -FLAG]...

Runs the MMO servers without a screen. Settings come from ./Config/serverConfig.json, and an option on the command
line outweighs the file's member of the same name. A role flag on the command line voids the file's roles.

With no role, one process is the whole local cluster: the database service on SQLite, the central server and a
map-spawn server that starts a map server for each map of the game.

  -startDatabaseServer          the database service
  -startCentralServer           the central server, where players log in (-centralPort, 6000), and its cluster
                                endpoint for the other servers (-clusterPort, 6010)
  -startMapSpawnServer          the map-spawn server (-mapSpawnPort, 6020), which starts map servers from
                                -spawnStartPort (8000) for the maps of -spawnMaps (a|b|c; every map when empty)
  -contentFolders A|B           folders of content mounted over the game's own, as the game's --content does, by
                                every server of the process and the map servers that it starts
  -startMapServer               the server of one map (-mapId, one of the game's maps) on -mapPort (7770), which joins
                                the central server's cluster at -centralAddress and -clusterPort
  -databaseManagerAddress ADDR  where it listens and its clients connect (127.0.0.1)
  -databaseManagerPort PORT     its port (6100)
  -databaseOptionIndex N        0 for SQLite in ./orvane.sqlite3 (-sqliteDbPath), 1 for MariaDB
  -databaseDisableCacheReading  read from the database, past the service's cache
  -useWebSocket                 players reach the central and map servers over web sockets, not UDP
  -webSocketSecure              and encrypted, passwords included
  -webSocketCertPath FILE       the servers' certificate chain and key: PEM, or PKCS#12
  -guildWarServiceUrl URL       the guild-war web service, as a castle's map server reaches it
                                (http://127.0.0.1:9801)
  -guildWarServiceUrlForClient URL  the same service, as the castle's players reach it (the same default)
  -useCustomDatabaseClient      the central and map servers keep their data behind an HTTP database API instead of
                                the service: dbApiUrl and dbSecretKey of the file give its address and key

Secrets never come from the command line: ORVANE_DATABASE_CONNECT_KEY, ORVANE_PASSWORD_SALT_PREFIX,
ORVANE_PASSWORD_SALT_POSTFIX, ORVANE_MYSQL_PASSWORD, ORVANE_CLUSTER_CONNECT_KEY, ORVANE_WEB_SOCKET_CERT_PASSWORD and
ORVANE_GUILD_WAR_SECRET_KEY in the environment, or the members databaseConnectKey, passwordSaltPrefix,
passwordSaltPostfix, mySqlPassword, clusterConnectKey, webSocketCertPassword and guildWarSecretKey of the file. A
process that is the whole cluster makes a cluster key for its run when none is given. Without a connect key the service
makes one and keeps it in ./Config/serverSecrets.json, readable by its user alone.
)";

void RegisterTypes() {
    Engine::RegisterEngineTypes();
    RegisterGameTypes();
    RegisterAddons();
    MMO::RegisterDatabaseServiceTypes();
    MMO::RegisterServerTypes();
    // Content's online connection holds a device's client instance beside the central and map managers.
    MMO::RegisterClientTypes();
}

void MountContent(const MMO::ServerSettings& settings) {
    const std::filesystem::path build = Engine::Files::ProgramFolder().parent_path();
    for (const char* folder : {"content", "written-content"}) {
        if (std::filesystem::is_directory(build / folder))
            Assets::MountFolder(build / folder);
    }
    for (const std::string& folder : settings.contentFolders) {
        if (!std::filesystem::is_directory(folder))
            throw MMO::ServerConfigError(fmt::format("The content folder {} does not exist", folder));
        Assets::MountFolder(std::filesystem::absolute(folder));
    }
}

/// Stops on SIGTERM or SIGINT once the requests under way have been answered, or after a while regardless, and tells
/// how long its longest frame took, which shows whether anything held the requests up.
Task<> StopWhenAsked(Ref<MMO::DatabaseNetworkManager> service, std::string mapId) {
    Server::LoadFigures figures(service, std::move(mapId));
    double longestFrame = 0;
    double lastFrame = Time::Steady();
    co_await Engine::Until([&] {
        const double now = Time::Steady();
        longestFrame = std::max(longestFrame, now - std::exchange(lastFrame, now));
        figures.Frame();
        return isStopAsked.load() || Server::AskedExitStatus().has_value();
    });
    Log::Info(LOG_TAG, "Stopping; the longest frame took {:.1f} ms", longestFrame * 1000);
    figures.Log();
    const double deadline = Time::Steady() + STOP_SECONDS;
    // The characters whose players have gone are saved as they leave, rather than at their next autosave, and so are
    // the buildings that have changed since theirs.
    Ref<MMO::MapNetworkManager> map = World::Find<MMO::MapNetworkManager>();
    if (map && map->IsServer()) {
        map->EndLingering();
        map->SaveBuildings();
    }
    const double lingerDeadline = Time::Steady() + LINGER_STOP_SECONDS;
    co_await Engine::Until([&] {
        return !map || !map->IsServer() || (map->LingeringCount() == 0 && !map->GetBuildingSaves().IsBusy()) ||
               Time::Steady() > lingerDeadline;
    });
    // Each player put out is told why before the process ends, a player whose game was busy or is far away too.
    const double farewellDeadline = Time::Steady() + FAREWELL_SECONDS;
    co_await Engine::Until(
        [&] { return !map || !map->IsServer() || !map->Server().IsSeeingOff() || Time::Steady() > farewellDeadline; });
    // The map servers that this process started save their players as they end, perhaps through its own database
    // service, so it keeps answering until they have ended or been killed.
    Ref<MMO::MapSpawnNetworkManager> spawner = World::Find<MMO::MapSpawnNetworkManager>();
    if (spawner) {
        spawner->Clean();
        co_await Engine::Until([&] { return !spawner || spawner->EndingCount() == 0; });
    }
    co_await Engine::Until([&] { return !service || service->PendingRequests() == 0 || Time::Steady() > deadline; });
    Application::Quit(Server::AskedExitStatus().value_or(EXIT_SUCCESS));
}

/// Steps the world once a logic tick, in a process that is a map server and nothing else, and in between sleeps till
/// the next tick or the next datagram: a datagram is read and answered at once, in a frame that serves the network and
/// steps nothing else. Answers that come by web socket or from a database API's threads are not waited on: such a
/// server keeps to the frame cap, and steps the world in every frame.
void ServeNetworkBetweenTicks(const MMO::ServerSettings& settings) {
    if (settings.useWebSocket || settings.useCustomDatabaseClient)
        return;
    // Looking for them walks the whole world, so it is done seldom: one that comes meanwhile is served in the frames
    // of the ticks, as every component is.
    constexpr double MANAGERS_LOOKED_FOR_SECONDS = 10;
    Application::SetFrameWait([map = Ref<MMO::MapNetworkManager>(), managers = std::vector<Ref<Engine::NetManager>>(),
                               lookedFor = -MANAGERS_LOOKED_FOR_SECONDS]() mutable {
        if (!map)
            map = World::Find<MMO::MapNetworkManager>();
        if (!map || !map->IsServer())
            return;
        if (Time::Steady() - lookedFor >= MANAGERS_LOOKED_FOR_SECONDS ||
            std::ranges::any_of(managers, [](const Ref<Engine::NetManager>& manager) { return !manager; })) {
            lookedFor = Time::Steady();
            managers.clear();
            for (Engine::NetManager* manager : World::FindAll<Engine::NetManager>())
                managers.emplace_back(manager);
        }
        const double tickDue = Application::LastStepStart() + map->SecondsUntilTick();
        // The frame cap holds for these frames too: what comes within one frame's time is read at once.
        double nextFrame = 0;
        while (!Application::IsQuitting() && map && Time::Steady() < tickDue) {
            if (const double early = std::min(nextFrame, tickDue) - Time::Steady(); early > 0)
                std::this_thread::sleep_for(std::chrono::duration<double>(early));
            Engine::WaitForDatagrams(tickDue - Time::Steady());
            // What comes with the tick is read in the tick's own frame.
            if (Time::Steady() >= tickDue)
                return;
            const double start = Time::Steady();
            nextFrame = start + 1.0 / std::max(Application::FrameCap(), 1);
            Engine::ServeBetweenTicks(managers);
            Application::SetLastStepSeconds(Time::Steady() - start);
        }
    });
}

/// Sleeps till the next datagram, the next answer of the store or the next tick of the central and map-spawn servers,
/// in a process that serves no map: the database service, the central server and the map-spawn server, alone or
/// together. Their requests come by UDP and the store's threads wake it with their answers; what they do on their own,
/// at their ticks or keeping their connections alive, waits at most till the next tick, or a short while in the service
/// alone. Players who come by web socket and the answers of a database API's threads are not waited on: a process that
/// serves them keeps to the frame cap.
void WaitForTickDatagramOrAnswer(const MMO::ServerSettings& settings) {
    if ((settings.startCentralServer || settings.startMapSpawnServer) &&
        (settings.useWebSocket || settings.useCustomDatabaseClient))
        return;
    Application::SetFrameWait([central = Ref<MMO::CentralNetworkManager>(),
                               spawner = Ref<MMO::MapSpawnNetworkManager>(), hasCentral = settings.startCentralServer,
                               hasSpawner = settings.startMapSpawnServer]() mutable {
        if (!central && hasCentral)
            central = World::Find<MMO::CentralNetworkManager>();
        if (!spawner && hasSpawner)
            spawner = World::Find<MMO::MapSpawnNetworkManager>();
        std::optional<double> untilTick;
        for (const Engine::NetManager* server :
             {static_cast<Engine::NetManager*>(central.Get()), static_cast<Engine::NetManager*>(spawner.Get())}) {
            if (server && server->IsServer())
                untilTick = std::min(untilTick.value_or(server->SecondsUntilTick()), server->SecondsUntilTick());
        }
        Engine::WaitForDatagrams(untilTick.value_or(SERVICE_LONGEST_WAIT_SECONDS));
    });
}

/// Loads the game's data as the game does, without its home screen, and then serves.
void StartWhenLoaded(MMO::ServerSettings settings) {
    SceneObject* game = Instantiate(*Assets::Load<SceneObject>("settings/game"));
    auto* instance = game->GetComponent<GameInstance>();
    instance->loadHomeScenePreventions["server"] = true;
    instance->onGameDataLoaded.Add([settings] {
        // The game's data brings the frame rate of a game server, which is too slow to answer requests promptly.
        Application::SetFrameCap(FRAMES_PER_SECOND);
        // Made before any role, so that a database client that cannot be used stops the program before it serves.
        if (!Server::ServerInstance(settings)) {
            Application::Quit(EXIT_FAILURE);
            return;
        }
        // A certificate that cannot be used stops the program now, not once a role that waits for its peers listens.
        if (settings.useWebSocket && settings.webSocketSecure &&
            (settings.startCentralServer || settings.startMapServer) &&
            !Engine::CanLoadServerCertificate(
                {.isSecure = true,
                 .certificatePath = settings.webSocketCertPath,
                 .certificatePassword = settings.secrets.webSocketCertPassword.value_or(std::string())})) {
            Application::Quit(EXIT_FAILURE);
            return;
        }
        MMO::DatabaseNetworkManager* service =
            settings.startDatabaseServer ? Server::StartDatabaseService(settings) : nullptr;
        if (settings.startDatabaseServer && !service) {
            Application::Quit(EXIT_FAILURE);
            return;
        }
        Server::StartClusterRoles(settings, service);
        if (settings.startMapServer)
            Server::StartMapServerRole(settings);
        if (settings.startMapServer && !settings.startDatabaseServer && !settings.startCentralServer &&
            !settings.startMapSpawnServer)
            ServeNetworkBetweenTicks(settings);
        if (!settings.startMapServer)
            WaitForTickDatagramOrAnswer(settings);
        StopWhenAsked(service, settings.startMapServer ? settings.mapId : std::string());
    });
}

int Main(std::span<char* const> arguments) {
    const std::vector<std::string> args(arguments.begin(), arguments.end());
    if (std::ranges::find(args, "--help") != args.end() || std::ranges::find(args, "-help") != args.end()) {
        fmt::print("{}", USAGE);
        return EXIT_SUCCESS;
    }
    MMO::ServerSettings settings;
    try {
        settings = MMO::ServerSettings::Load(args);
        if (!settings.HasAnyRole()) {
            // The database service, unless the servers keep their data behind a database API of their own.
            settings.startDatabaseServer = !settings.useCustomDatabaseClient;
            settings.startCentralServer = settings.startMapSpawnServer = true;
        }
        if (settings.startDatabaseServer)
            settings.MakeMissingDatabaseConnectKey();
        if (settings.startDatabaseServer &&
            settings.databaseOptionIndex == MMO::DatabaseBackendSettings::SQLITE_OPTION &&
            settings.backend.TakeOverOldDatabaseFile()) {
            Log::Info(LOG_TAG, "The database {} is now {}", MMO::DatabaseBackendSettings::OLD_SQLITE_DB_PATH,
                      MMO::DatabaseBackendSettings::DEFAULT_SQLITE_DB_PATH);
        }
        Server::EnsureClusterConnectKey(settings);
    } catch (const std::exception& mistake) {
        fmt::print(stderr, "orvane-server: {}\n", mistake.what());
        return EXIT_FAILURE;
    }

    std::signal(SIGTERM, AskToStop);
    std::signal(SIGINT, AskToStop);
    std::signal(SIGPIPE, SIG_IGN);
    try {
        RegisterTypes();
        MountContent(settings);
        const ScopeExit tidy(ResetGame);
        StartWhenLoaded(std::move(settings));
        return Application::Run();
    } catch (const std::exception& failure) {
        fmt::print(stderr, "orvane-server: {}\n", failure.what());
        return EXIT_FAILURE;
    }
}

} // namespace
} // namespace Orvane

int main(int count, char** arguments) {
    return Orvane::Main({arguments + 1, arguments + count});
}
