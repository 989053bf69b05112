#pragma once

#include "core/Vocabulary.h"
#include "engine/net/NetManager.h"
#include "gamedata/GameSession.h"

namespace Orvane {

/// A server's handler object, beside the network manager. It reaches the others through the slots that they were
/// published in, so any of them can be replaced.
class ServerComponent : public Component {
public:
    static IServerUserHandlers& Users() { return *GameSession::ServerUserHandlers; }
    static IServerPartyHandlers& Parties() { return *GameSession::ServerPartyHandlers; }
    static IServerGuildHandlers& Guilds() { return *GameSession::ServerGuildHandlers; }
    static IServerStorageHandlers& Storages() { return *GameSession::ServerStorageHandlers; }
    static IServerGameMessageHandlers& Notices() { return *GameSession::ServerGameMessageHandlers; }

    Engine::NetManager& Manager() const { return *Ref(GetComponent<Engine::NetManager>()); }

protected:
    Engine::NetServer& Server() const { return Manager().Server(); }
};

} // namespace Orvane
