#pragma once

#include "engine/http/HttpMessages.h"
#include "mmo/database/records/CharacterSnapshot.h"

#include <optional>
#include <string_view>

namespace Orvane::MMO {

/// The longest piece of the character's data that one header carries.
inline constexpr size_t CHARACTER_DATA_PIECE = 4000;

/// The headers of the character that a write of money stores with it; none for an empty snapshot. The character's
/// data comes in as many headers as it takes, in order.
Engine::HttpHeaders SnapshotHeaders(const CharacterSnapshot& snapshot);
/// The snapshot that the headers' values carry, the data's pieces joined in order: empty when both are empty, none
/// when either cannot be read.
std::optional<CharacterSnapshot> SnapshotOfHeaders(std::string_view characterData, std::string_view fence);

} // namespace Orvane::MMO
