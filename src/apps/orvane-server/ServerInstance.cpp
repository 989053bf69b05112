#include "apps/orvane-server/ServerInstance.h"

#include "engine/scene/World.h"
#include "mmo/database/rest/RestDatabaseClient.h"

namespace Orvane::Server {
namespace {

constexpr std::string_view LOG_TAG = "OrvaneServer";

Task<> KeepConnected(Ref<MMO::DatabaseNetworkManager> client) {
    while (client) {
        if (!client->IsClient()) {
            client->StartClient();
        }
        co_await Engine::UnscaledDelay(1);
    }
}

/// A service that refuses this server says why at once; it is said once, until the service lets this server in, as
/// the server keeps trying in case the service is started again with the key that this one has.
void SayRefusals(Engine::NetClient& client, const MMO::ServerSettings& settings) {
    const auto isSaid = std::make_shared<bool>(false);
    client.onConnected.Add([isSaid] { *isSaid = false; });
    client.onDisconnected.Add([isSaid, address = settings.databaseManagerAddress, port = settings.databaseManagerPort](
                                  Engine::DisconnectReason reason, Engine::SocketError, Engine::ByteSpan) {
        const bool isRefused = reason == Engine::DisconnectReason::ConnectionRejected ||
                               reason == Engine::DisconnectReason::InvalidProtocol;
        if (!isRefused || std::exchange(*isSaid, true)) {
            return;
        }
        if (reason == Engine::DisconnectReason::InvalidProtocol) {
            Log::Error(LOG_TAG,
                       "The database service at {}:{} refused this server: it speaks another version of the "
                       "protocol",
                       address, port);
        } else {
            Log::Error(LOG_TAG,
                       "The database service at {}:{} refused this server: their connect keys differ ({}, or "
                       "databaseConnectKey of the configuration file or of ./Config/serverSecrets.json)",
                       address, port, MMO::ServerSecrets::DATABASE_CONNECT_KEY);
        }
    });
}

} // namespace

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
        Log::Info(MMO::RestDatabaseClient::TAG, "The servers keep their data behind the database API at {}",
                  rest->apiUrl);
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
    KeepConnected(client).TieTo(client.Get());
    Log::Info(LOG_TAG, "Waiting for the database service at {}:{}", settings.databaseManagerAddress,
              settings.databaseManagerPort);
    co_await Engine::Until([client] { return !client || client->IsClientConnected(); });
    co_return client;
}

} // namespace Orvane::Server
