#include "apps/orvane-server/ServerInstance.h"

#include "engine/scene/World.h"
#include "rest/database/RestDatabaseClient.h"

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
    }
    KeepConnected(client).TieTo(client.Get());
    Log::Info(LOG_TAG, "Waiting for the database service at {}:{}", settings.databaseManagerAddress,
              settings.databaseManagerPort);
    co_await Engine::Until([client] { return !client || client->IsClientConnected(); });
    co_return client;
}

} // namespace Orvane::Server
