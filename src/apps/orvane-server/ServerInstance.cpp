#include "apps/orvane-server/ServerInstance.h"

#include "engine/scene/World.h"
#include "mmo/database/rest/RestDatabaseClient.h"
#include "mmo/servers/cluster/ClusterClient.h"

#include <atomic>

namespace Orvane::Server {
namespace {

constexpr std::string_view LOG_TAG = "OrvaneServer";
/// So many refusals in a row, a second apart, and the service is taken to refuse this server for good, not to be on
/// its way back from a restart.
constexpr int REFUSALS_FOR_GOOD = MMO::ClusterClient::REFUSALS_FOR_GOOD;

std::atomic<int> askedExitStatus = -1;

/// A service that refuses this server says why at once; it is said once, until the service lets this server in, as
/// the server keeps trying in case the service is started again with the key that this one has. After a few tries
/// more the process stops, with a failure.
void SayRefusals(Engine::NetClient& client, const MMO::ServerSettings& settings) {
    const auto refusals = std::make_shared<int>(0);
    client.onConnected.Add([refusals] { *refusals = 0; });
    client.onDisconnected.Add([refusals, address = settings.databaseManagerAddress,
                               port = settings.databaseManagerPort](Engine::DisconnectReason reason,
                                                                    Engine::SocketError, Engine::ByteSpan) {
        const bool isRefused = reason == Engine::DisconnectReason::ConnectionRejected ||
                               reason == Engine::DisconnectReason::InvalidProtocol;
        if (!isRefused) {
            return;
        }
        const std::string why =
            reason == Engine::DisconnectReason::InvalidProtocol
                ? std::string("it speaks another version of the protocol")
                : fmt::format("their connect keys differ ({}, or databaseConnectKey of the configuration file or of "
                              "./Config/serverSecrets.json)",
                              MMO::ServerSecrets::DATABASE_CONNECT_KEY);
        if (++*refusals == 1) {
            Log::Error(LOG_TAG, "The database service at {}:{} refused this server: {}", address, port, why);
        } else if (*refusals == REFUSALS_FOR_GOOD) {
            Log::Error(LOG_TAG, "The database service at {}:{} has refused this server {} times in a row: {}", address,
                       port, *refusals, why);
            AskToStopWith(EXIT_FAILURE);
        }
    });
}

} // namespace

void AskToStopWith(int exitStatus) {
    int none = -1;
    askedExitStatus.compare_exchange_strong(none, exitStatus);
}

std::optional<int> AskedExitStatus() {
    const int status = askedExitStatus.load();
    return status < 0 ? std::nullopt : std::optional<int>(status);
}

MMO::MMOServerInstance* ServerInstance(const MMO::ServerSettings& settings) {
    if (MMO::MMOServerInstance* instance = MMO::MMOServerInstance::Singleton()) {
        return instance;
    }
    SceneObject* object = World::Create("ServerInstance");
    // Only the central server and the map servers use the database.
    if (settings.useCustomDatabaseClient && (settings.startCentralServer || settings.startMapServer)) {
        // Before the instance, which takes the database client that it finds on its object when it is made.
        auto* rest = object->AddComponent<MMO::RestDatabaseClient>();
        if (rest->secretKey.empty()) {
            // The client has said why; an API that took requests without a key would serve anybody.
            Engine::Destroy(object);
            return nullptr;
        }
        Log::Info(MMO::RestDatabaseClient::TAG,
                  "The servers keep their data behind the database API at {}, and take its answers up to {} MB",
                  rest->apiUrl, MMO::RestDatabaseClient::MaxAnswerBytes() >> 20);
        rest->LearnWhatTheApiServes().TieTo(rest);
    }
    auto* instance = object->AddComponent<MMO::MMOServerInstance>();
    instance->useCustomDatabaseClient = settings.useCustomDatabaseClient;
    return instance;
}

Task<Ref<MMO::DatabaseNetworkManager>> ConnectToDatabaseService(const MMO::ServerSettings& settings,
                                                                MMO::MMOServerInstance& instance,
                                                                Ref<MMO::DatabaseNetworkManager> client) {
    if (!client) {
        client = instance.Owner().AddComponent<MMO::DatabaseNetworkManager>();
        client->networkAddress = settings.databaseManagerAddress;
        client->networkPort = settings.databaseManagerPort;
        client->connectKey = settings.secrets.databaseConnectKey.value_or(std::string());
        SayRefusals(client->Client(), settings);
    }
    MMO::DatabaseNetworkManager::KeepConnected(client).TieTo(client.Get());
    Log::Info(LOG_TAG, "Waiting for the database service at {}:{}", settings.databaseManagerAddress,
              settings.databaseManagerPort);
    co_await Engine::Until([client] { return !client || client->IsClientConnected(); });
    co_return client;
}

} // namespace Orvane::Server
