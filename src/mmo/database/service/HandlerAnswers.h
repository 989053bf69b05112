#pragma once

#include "mmo/database/service/DatabaseNetworkManager.h"

#include <fmt/format.h>

// What every handler of the database service shares: the keys whose turns it takes, and the answers it gives when it
// cannot give the record.

namespace Orvane::MMO::Detail {

inline std::string UserKey(std::string_view userId) {
    return fmt::format("user:{}", userId);
}

inline std::string CharacterKey(std::string_view characterId) {
    return fmt::format("character:{}", characterId);
}

inline std::string PartyKey(int32_t partyId) {
    return fmt::format("party:{}", partyId);
}

inline std::string GuildKey(int32_t guildId) {
    return fmt::format("guild:{}", guildId);
}

inline std::string MapKey(std::string_view mapName) {
    return fmt::format("map:{}", mapName);
}

inline std::string StorageKey(const StorageId& storageId) {
    return fmt::format("storage:{}", storageId.GetId());
}

/// The key given, when there is one, and the key of the snapshot's character, when it has one.
inline std::vector<std::string> KeysWith(const CharacterSnapshot& snapshot, std::string key = {}) {
    std::vector<std::string> keys;
    if (!key.empty())
        keys.push_back(std::move(key));
    if (snapshot)
        keys.push_back(CharacterKey(snapshot.CharacterData->Id()));
    return keys;
}

/// The answer of a refusal. A character or a building must be sent even then, so it is a new one.
template <class Response>
Response AtDefaults() {
    Response response{};
    if constexpr (requires { response.CharacterData; })
        response.CharacterData = std::make_shared<PlayerCharacterData>();
    if constexpr (requires { response.BuildingData; })
        response.BuildingData = std::make_shared<BuildingSaveData>();
    return response;
}

/// An error answer, marked with how the request ended: the byte after the record tells a refusal from an outcome that
/// the service cannot tell.
template <class Response>
void AnswerError(const Engine::RequestResult<Response>& result, DatabaseOutcome outcome) {
    result(Engine::AckResponseCode::Error, AtDefaults<Response>(),
           [outcome](Engine::WireWriter& writer) { writer.Byte(static_cast<uint8_t>(outcome)); });
}

/// A rule refused the request: nothing was changed.
template <class Response>
void Refuse(const Engine::RequestResult<Response>& result) {
    AnswerError(result, DatabaseOutcome::Refused);
}

} // namespace Orvane::MMO::Detail
