#pragma once

#include "engine/base/Task.h"
#include "engine/net/messaging/NetServer.h"
#include "mmo/servers/cluster/ClusterMessages.h"

#include <map>
#include <unordered_map>

namespace Orvane::MMO {

class CentralNetworkManager;

/// The central server's endpoint for its application servers: map-spawn servers, map servers and instance map
/// servers. It keeps who has registered and which users each map holds, answers their look-ups, relays what one map
/// tells the others, and asks the map-spawn servers for instances.
///
/// The connect key is the only authentication, so a peer counts only once it has registered with a valid check, and
/// nothing it sends before then is heard.
class ClusterServer {
public:
    static constexpr std::string_view LogTag = "ClusterServer";
    /// An application server that says nothing for this long has gone, and its map is free for another. Each asks
    /// something every second or so, and gives the central server up itself after two seconds without an answer.
    static constexpr float PEER_TIMEOUT_SECONDS = 3;
    /// How long an instance may take to register when the central server sets no time limit, in milliseconds.
    static constexpr int DEFAULT_SPAWN_MILLISECONDS = 30000;

    /// A user on a map, and the map server's connection that holds it.
    struct MapUser {
        Engine::ConnectionId connectionId = 0;
        SocialCharacterData character;
    };

    explicit ClusterServer(CentralNetworkManager& manager);
    ClusterServer(const ClusterServer&) = delete;

    /// False when it runs already or the port cannot be had.
    bool Start(const std::string& connectKey, int port);
    void Stop();
    bool IsRunning() const { return _server.IsRunning(); }
    void Update();
    void Flush();
    Engine::NetServer& Server() { return _server; }

    bool RequestSpawnMap(Engine::ConnectionId connectionId, const std::string& sceneName, const std::string& instanceId,
                         glm::vec3 instanceWarpPosition, bool instanceWarpOverrideRotation,
                         glm::vec3 instanceWarpRotation);
    bool RequestSpawnMap(Engine::ConnectionId connectionId, const RequestSpawnMapMessage& message);

    bool MapContainsUser(const std::string& userId) const { return _mapUsers.contains(userId); }
    const MapUser* FindMapUser(const std::string& userId) const;
    int32_t UserCount() const { return static_cast<int32_t>(_mapUsers.size()); }
    /// Tells the map server that holds the user to drop it. False when no map holds it.
    bool KickUser(const std::string& userId, UITextKeys message);

    /// The map server of a map, or of an instance; none when it has not registered.
    const CentralServerPeerInfo* FindMapServer(const std::string& mapId) const;
    const CentralServerPeerInfo* FindInstanceMapServer(const std::string& instanceId) const;
    const std::map<Engine::ConnectionId, CentralServerPeerInfo>& Peers() const { return _peers; }

    /// Any map server of the cluster asks for an instance of a map with this: the least busy map-spawn server starts
    /// it, and the answer comes once the new instance has registered.
    Engine::Task<ResponseSpawnMapMessage> SpawnInstance(RequestSpawnMapMessage request);

    static std::string GetAppServerRegisterHash(CentralServerPeerType peerType, int64_t time) {
        return MMO::GetAppServerRegisterHash(peerType, time);
    }

protected:
    void HandleRequestAppServerRegister(Engine::RequestContext context, RequestAppServerRegisterMessage request,
                                        Engine::RequestResult<ResponseAppServerRegisterMessage> result);
    void HandleRequestAppServerAddress(Engine::RequestContext context, RequestAppServerAddressMessage request,
                                       Engine::RequestResult<ResponseAppServerAddressMessage> result);
    void HandleRequestSpawnMap(Engine::RequestContext context, RequestSpawnMapMessage request,
                               Engine::RequestResult<ResponseSpawnMapMessage> result);
    void HandleResponseSpawnMap(const std::string& requestId, Engine::AckResponseCode responseCode,
                                const ResponseSpawnMapMessage& response);
    void HandleRequestUserCount(Engine::RequestContext context, Engine::EmptyMessage request,
                                Engine::RequestResult<ResponseUserCountMessage> result);

private:
    struct PendingSpawn {
        Engine::ConnectionId spawnerId = 0;
        std::string instanceId;
        double deadline = 0;
        Engine::Signal<ResponseSpawnMapMessage> answer;
    };

    void RegisterHandlers();
    bool IsRegistered(Engine::ConnectionId connectionId) const { return _peers.contains(connectionId); }
    void OnPeerDisconnected(Engine::ConnectionId connectionId);
    /// A map-spawn server's word that the process of one of its map servers has ended.
    void OnMapServerEnded(const CentralServerPeerInfo& ended);
    void HandleUpdateMapUser(Engine::MessageContext& message);
    /// Hands a registered map's message on to every other map, as it came.
    void RelayToOtherMaps(Engine::MessageContext& message);
    void SendToMaps(Engine::ByteSpan message, Engine::ConnectionId except);
    std::vector<Engine::ConnectionId> MapConnections() const;
    void FinishSpawn(const std::string& requestId, UITextKeys code);

    CentralNetworkManager& _manager;
    Engine::NetServer _server;
    std::map<Engine::ConnectionId, CentralServerPeerInfo> _peers;
    std::unordered_map<std::string, Engine::ConnectionId> _mapServers;
    std::unordered_map<std::string, Engine::ConnectionId> _instanceMapServers;
    std::unordered_map<std::string, MapUser> _mapUsers;
    std::map<std::string, PendingSpawn> _pendingSpawns;
    /// Registrations refused for a map or an instance that another server holds: a server that tries again each second
    /// is written once an interval, with a count.
    Engine::TalliedLog _refusalLog{
        {.tag = LogTag, .verb = "Refused", .one = "a registration", .many = "registrations"}};
};

} // namespace Orvane::MMO
