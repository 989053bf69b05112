#pragma once

#include "engine/net/messaging/Requests.h"
#include "mmo/database/records/DatabaseWire.h"

namespace Orvane::MMO::Testing {

/// What a player sends the scripted map server to enter its map.
struct EnterMapMessage : Engine::WireRecord<EnterMapMessage> {
    std::string userId;
    std::string accessToken;
    std::string characterId;

    void Transfer(auto& wire) { wire.Values(userId, accessToken, characterId); }
};

inline constexpr Engine::RequestType<EnterMapMessage, Engine::EmptyMessage> ENTER_MAP{100};
inline constexpr const char* SCRIPTED_MAP_KEY = "scripted-map";

} // namespace Orvane::MMO::Testing
