#pragma once

#include "core/localization/UITextKeys.h"
#include "engine/net/NetBasics.h"
#include "mmo/database/records/DatabaseWire.h"
#include "mmo/servers/central/MMOMessageTypes.h"
#include "network/social/SocialCharacterData.h"

#include <glm/glm.hpp>

#include <optional>

// What the central server and its application servers say to each other on the cluster connection.

namespace Orvane::MMO {

enum class CentralServerPeerType : uint8_t { MapSpawnServer = 0, MapServer = 1, InstanceMapServer = 2 };

/// The enumerator's name, or the decimal number of a value outside the enumeration.
std::string PeerTypeName(CentralServerPeerType type);

/// What an application server reports of itself to the central server.
class IAppServer {
public:
    virtual ~IAppServer() = default;

    virtual std::string ClusterServerAddress() const = 0;
    virtual int32_t ClusterServerPort() const = 0;
    virtual std::string AppAddress() const = 0;
    virtual int32_t AppPort() const = 0;
    /// A map server's map id, an instance map server's instance id, empty for a map-spawn server.
    virtual std::string AppExtra() const = 0;
    virtual CentralServerPeerType PeerType() const = 0;
};

/// An application server as the central server knows it. Its connection stays local and is never written.
struct CentralServerPeerInfo : Engine::WireRecord<CentralServerPeerInfo> {
    Engine::ConnectionId connectionId = 0;
    CentralServerPeerType peerType = CentralServerPeerType::MapSpawnServer;
    std::string networkAddress;
    int32_t networkPort = 0;
    std::string extra;

    void Transfer(auto& wire) {
        wire.Byte(peerType);
        WireText(wire, networkAddress);
        wire.Fixed(networkPort);
        WireText(wire, extra);
    }
};

/// The check of a registration: the MD5 digest of the type's name and the time, its bytes read as UTF-8 text.
std::string GetAppServerRegisterHash(CentralServerPeerType peerType, int64_t time);

/// Writing stamps it with the current time and the hash of that time, so a sender never sets either.
struct RequestAppServerRegisterMessage {
    CentralServerPeerInfo peerInfo;
    int64_t time = 0;
    std::string hash;

    void Serialize(WireWriter& writer) const;
    void Deserialize(WireReader& reader);
    bool ValidateHash() const;
};

struct ResponseAppServerRegisterMessage : Engine::WireRecord<ResponseAppServerRegisterMessage> {
    UITextKeys message = UITextKeys::NONE;

    void Transfer(auto& wire) { wire.Packed(message); }
};

struct RequestAppServerAddressMessage : Engine::WireRecord<RequestAppServerAddressMessage> {
    CentralServerPeerType peerType = CentralServerPeerType::MapServer;
    std::string extra;

    void Transfer(auto& wire) {
        wire.Byte(peerType);
        WireText(wire, extra);
    }
};

/// Reading starts from a blank peer.
struct ResponseAppServerAddressMessage : Engine::WireRecord<ResponseAppServerAddressMessage> {
    UITextKeys message = UITextKeys::NONE;
    CentralServerPeerInfo peerInfo;

    void Transfer(auto& wire) {
        wire.Packed(message);
        if constexpr (Engine::IS_READING<decltype(wire)>) {
            peerInfo = {};
        }
        wire.Record(peerInfo);
    }
};

/// A user who came to a map, left it, or whose character changed.
struct UpdateUserCharacterMessage : Engine::WireRecord<UpdateUserCharacterMessage> {
    enum class UpdateType : uint8_t { Add = 0, Remove = 1, Online = 2 };

    UpdateType type = UpdateType::Add;
    SocialCharacterData character;

    void Transfer(auto& wire) {
        wire.Byte(type);
        switch (type) {
        case UpdateType::Add:
            character.TransferWithoutHpMp(wire);
            break;
        case UpdateType::Remove:
            WireText(wire, character.id);
            WireText(wire, character.userId);
            break;
        case UpdateType::Online:
            wire.Record(character);
            break;
        }
    }
};

struct RequestSpawnMapMessage : Engine::WireRecord<RequestSpawnMapMessage> {
    /// A map's id, which is its scene's name.
    std::string mapId;
    /// Empty for an ordinary map.
    std::string instanceId;
    glm::vec3 instanceWarpPosition{};
    bool instanceWarpOverrideRotation = false;
    glm::vec3 instanceWarpRotation{};
    /// Absent is written as the empty text.
    std::optional<std::string> requestId;

    void Transfer(auto& wire) {
        WireText(wire, mapId);
        WireText(wire, instanceId);
        wire.Vector(instanceWarpPosition);
        wire.Bool(instanceWarpOverrideRotation);
        wire.Vector(instanceWarpRotation);
        if constexpr (Engine::IS_READING<decltype(wire)>) {
            std::string text;
            wire.String(text);
            requestId = std::move(text);
        } else {
            std::string text = requestId.value_or("");
            WireText(wire, text);
        }
    }
};

struct ResponseSpawnMapMessage : Engine::WireRecord<ResponseSpawnMapMessage> {
    UITextKeys message = UITextKeys::NONE;
    std::string instanceId;
    std::string requestId;

    void Transfer(auto& wire) {
        wire.Packed(message);
        WireText(wire, instanceId);
        WireText(wire, requestId);
    }
};

struct ResponseUserCountMessage : Engine::WireRecord<ResponseUserCountMessage> {
    UITextKeys message = UITextKeys::NONE;
    int32_t userCount = 0;

    void Transfer(auto& wire) {
        wire.Packed(message);
        wire.Packed(userCount);
    }
};

/// The body of a kick of a user that a map server holds. One that gives no reason kicks nobody: the map server reads
/// the character's mute again, which another map server has changed. Nor does one whose reason is that the character
/// is selected again (`UI_ERROR_ALREADY_SELECT_CHARACTER`): a character whose player has gone leaves at once, with its
/// last save, and a player in play stays.
struct KickUserMessage : Engine::WireRecord<KickUserMessage> {
    std::string userId;
    UITextKeys message = UITextKeys::NONE;

    void Transfer(auto& wire) {
        WireText(wire, userId);
        wire.Packed(message);
    }
};

/// A character that its map server let go into an instance. The instance's server lets in only the characters that
/// it heard of in this way, each once.
struct PlayerCharacterRemovedMessage : Engine::WireRecord<PlayerCharacterRemovedMessage> {
    std::string userId;
    std::string characterId;
    /// The instance that it goes into.
    std::string instanceId;

    void Transfer(auto& wire) {
        WireText(wire, userId);
        WireText(wire, characterId);
        WireText(wire, instanceId);
    }
};

namespace ClusterRequests {

using Engine::EmptyMessage, Engine::RequestType;

inline constexpr RequestType<RequestAppServerRegisterMessage, ResponseAppServerRegisterMessage> AppServerRegister{
    MMORequestTypes::RequestAppServerRegister};
inline constexpr RequestType<RequestAppServerAddressMessage, ResponseAppServerAddressMessage> AppServerAddress{
    MMORequestTypes::RequestAppServerAddress};
inline constexpr RequestType<RequestSpawnMapMessage, ResponseSpawnMapMessage> SpawnMap{
    MMORequestTypes::RequestSpawnMap};
inline constexpr RequestType<EmptyMessage, ResponseUserCountMessage> UserCount{MMORequestTypes::RequestUserCount};

} // namespace ClusterRequests

} // namespace Orvane::MMO
