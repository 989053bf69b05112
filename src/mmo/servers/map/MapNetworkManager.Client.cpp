#include "mmo/servers/map/MapNetworkManager.h"

#include "engine/scene/World.h"
#include "gamedata/GameSession.h"
#include "mmo/client/CentralNetworkManager.h"

namespace Orvane::MMO {
namespace {

MapEnterGameData OwnLogin() {
    return {.userId = GameSession::UserId,
            .userToken = GameSession::UserToken,
            .selectedCharacterId = GameSession::SelectedCharacterId};
}

} // namespace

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
    // Leaving this map loads no scene on the way to the next; later stops load the offline scene as ever.
    const std::string kept = std::exchange(offlineScene, std::string());
    StopClient();
    offlineScene = kept;
    StartClient(warp.networkAddress, warp.networkPort);
}

} // namespace Orvane::MMO
