#include "mmo/servers/map/MapNetworkManager.h"

#include "engine/scene/World.h"
#include "gamedata/GameSession.h"
#include "mmo/servers/central/CentralNetworkManager.h"

namespace Orvane::MMO {
namespace {

MapEnterGameData OwnLogin() {
    return {.userId = GameSession::UserId,
            .userToken = GameSession::UserToken,
            .selectedCharacterId = GameSession::SelectedCharacterId};
}

} // namespace

void MapNetworkManager::OnBeforeStart() {
    // The game's home screen is where LAN play begins; a map connection that ends goes back to the scene of online
    // play that it was given, where the central server takes the player over again.
    const std::string own = offlineScene;
    BaseGameNetworkManager::OnBeforeStart();
    if (!own.empty()) {
        offlineScene = own;
    }
}

void MapNetworkManager::SerializeEnterGameData(Engine::WireWriter& writer) {
    writer.Record(OwnLogin());
}

void MapNetworkManager::SerializeClientReadyData(Engine::WireWriter& writer) {
    writer.Record(OwnLogin());
}

void MapNetworkManager::HandleEnterGameResponse(const Engine::ResponseContext& responseHandler,
                                                Engine::AckResponseCode responseCode,
                                                const Engine::EnterGameResponse& response) {
    BaseGameNetworkManager::HandleEnterGameResponse(responseHandler, responseCode, response);
    if (responseCode != Engine::AckResponseCode::Success) {
        return;
    }
    // The map server holds the player now; the central server is needed again only when the map connection ends.
    if (CentralNetworkManager* central = Engine::World::Find<CentralNetworkManager>(); central && central->IsClient()) {
        central->StopClient();
    }
}

void MapNetworkManager::HandleWarpAtClient(Engine::MessageContext& messageHandler) {
    const auto warp = messageHandler.reader.Read<MMOWarpMessage>();
    FollowWarp(warp).TieTo(this);
}

Task<> MapNetworkManager::FollowWarp(MMOWarpMessage warp) {
    // Not while the connection is handling what it received.
    co_await NextFrame();
    Log::Info(LogTag, "Warping to the map server at {}:{}", warp.networkAddress, warp.networkPort);
    // Leaving this map loads no scene on the way to the next; later stops load the offline scene as ever.
    const std::string kept = std::exchange(offlineScene, std::string());
    StopClient();
    offlineScene = kept;
    StartClient(warp.networkAddress, warp.networkPort);
}

} // namespace Orvane::MMO
