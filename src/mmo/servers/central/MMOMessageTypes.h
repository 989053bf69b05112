#pragma once

#include "engine/net/messaging/Requests.h"

#include <cstdint>

/// The numbers of the central protocol: the messages and the requests of the central server's two endpoints, the one
/// for game clients and the cluster of application servers.
namespace Orvane::MMO {

namespace MMOMessageTypes {

/// Every request of a connection, in the layer's request envelope.
inline constexpr uint16_t Request = 1;
/// Every answer, in the layer's answer envelope.
inline constexpr uint16_t Response = 2;
inline constexpr uint16_t AppServerAddress = 3;
inline constexpr uint16_t Chat = 4;
inline constexpr uint16_t UpdateMapUser = 5;
inline constexpr uint16_t UpdatePartyMember = 6;
inline constexpr uint16_t UpdateParty = 7;
inline constexpr uint16_t UpdateGuildMember = 8;
inline constexpr uint16_t UpdateGuild = 9;
inline constexpr uint16_t KickUser = 10;
inline constexpr uint16_t PlayerCharacterRemoved = 11;
/// From the central server to a game client: why it is about to be disconnected.
inline constexpr uint16_t Disconnect = 18;

} // namespace MMOMessageTypes

namespace MMORequestTypes {

inline constexpr uint16_t RequestAppServerRegister = 0;
inline constexpr uint16_t RequestAppServerAddress = 1;
inline constexpr uint16_t RequestUserLogin = 2;
inline constexpr uint16_t RequestUserRegister = 3;
inline constexpr uint16_t RequestUserLogout = 4;
inline constexpr uint16_t RequestCharacters = 5;
inline constexpr uint16_t RequestCreateCharacter = 6;
inline constexpr uint16_t RequestDeleteCharacter = 7;
inline constexpr uint16_t RequestSelectCharacter = 8;
inline constexpr uint16_t RequestSpawnMap = 9;
inline constexpr uint16_t RequestValidateAccessToken = 10;
inline constexpr uint16_t RequestUserCount = 11;

/// Whether a game client may ask it of the central server; the others travel on cluster connections only.
constexpr bool IsCentralRequest(uint16_t type) {
    return (type >= RequestUserLogin && type <= RequestSelectCharacter) || type == RequestValidateAccessToken;
}

} // namespace MMORequestTypes

} // namespace Orvane::MMO
