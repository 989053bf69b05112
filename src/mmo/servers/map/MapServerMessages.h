#pragma once

#include "core/Vocabulary.h"
#include "engine/net/NetBasics.h"
#include "mmo/database/records/DatabaseWire.h"

// What a map server and its players say to each other beyond the game's own messages.

namespace Orvane::MMO {

/// Where a character goes back to when it leaves an instance: the place it was saved at before it entered.
struct InstanceMapWarpingLocation {
    std::string mapName;
    Vector3 position{};
    bool overrideRotation = false;
    Vector3 rotation{};
};

/// The body of the warp message of a map server: the map server to go to.
struct MMOWarpMessage : Engine::WireRecord<MMOWarpMessage> {
    std::string networkAddress;
    int32_t networkPort = 0;

    void Transfer(auto& wire) {
        wire.String(networkAddress);
        wire.Fixed(networkPort);
    }
};

/// What a client sends when it enters a map server and again when it is ready: who it is, the token of its login at
/// the central server and the character that it chose there.
struct MapEnterGameData : Engine::WireRecord<MapEnterGameData> {
    std::string userId;
    std::string userToken;
    std::string selectedCharacterId;

    void Transfer(auto& wire) {
        wire.String(userId);
        wire.String(userToken);
        wire.String(selectedCharacterId);
    }

    bool operator==(const MapEnterGameData&) const = default;
};

/// A connection that has entered and whose character is not read yet: its user, the token of its login and the
/// character that it chose, which its ready message must repeat.
struct PendingSpawnPlayerCharacter {
    int64_t connectionId = 0;
    std::string userId;
    std::string accessToken;
    std::string selectCharacterId;
};

} // namespace Orvane::MMO
