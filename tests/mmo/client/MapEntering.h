#pragma once

#include "engine/net/NetGameManager.h"
#include "engine/net/messaging/NetClient.h"
#include "mmo/servers/map/MapServerMessages.h"

#include <functional>

namespace Orvane::MMO::Testing {

/// Enters a map server with the login as the game does: the entering, and once it is accepted the readiness, each
/// with the login written after its record. `onEntered` hears the first answer; `onReady` the second, when the first
/// was a success.
inline void SendMapEntering(Engine::NetClient& client, const MapEnterGameData& login,
                            std::function<void(Engine::AckResponseCode)> onEntered,
                            std::function<void(Engine::AckResponseCode)> onReady) {
    const auto writeLogin = [login](Engine::WireWriter& writer) { writer.Record(login); };
    client.SendRequest(
        Engine::NetGameManager::ENTER_GAME, {},
        [&client, writeLogin, onEntered = std::move(onEntered), onReady = std::move(onReady)](
            const Engine::ResponseContext&, Engine::AckResponseCode code, const Engine::EnterGameResponse& scene) {
            onEntered(code);
            if (code != Engine::AckResponseCode::Success) {
                return;
            }
            client.SendRequest(Engine::NetGameManager::CLIENT_READY, {.sceneNumber = scene.sceneNumber},
                               [onReady](const Engine::ResponseContext&, Engine::AckResponseCode readiness,
                                         const Engine::EmptyMessage&) { onReady(readiness); },
                               {.extra = writeLogin});
        },
        {.extra = writeLogin});
}

} // namespace Orvane::MMO::Testing
