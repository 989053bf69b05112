#pragma once

#include "gamedata/characters/CharacterStats.h"

namespace Orvane {

class SubtractiveRandom;
struct ItemRandomBonus;
struct RandomCharacterStats;

/// Where add-ons extend the arithmetic of stats, to carry stats of their own. The first use of any of these runs the
/// static hook "Init" of "GameExtensionInstance", which is the place to subscribe.
namespace GameExtensionInstance {

/// Receives the result so far, and the second operand.
using CharacterStatsDelegate = Event<CharacterStats&, const CharacterStats&>;
using CharacterStatsAndNumberDelegate = Event<CharacterStats&, float>;
/// Also receives the count of the entries that have applied so far.
using RandomCharacterStatsDelegate =
    Event<SubtractiveRandom&, const ItemRandomBonus&, const RandomCharacterStats&, CharacterStats&, int&>;

CharacterStatsDelegate& OnAddCharacterStats();
CharacterStatsAndNumberDelegate& OnMultiplyCharacterStatsWithNumber();
CharacterStatsDelegate& OnMultiplyCharacterStats();
RandomCharacterStatsDelegate& OnRandomCharacterStats();

/// Drops every handler, so that the next use runs "Init" again.
void Reset();

} // namespace GameExtensionInstance
} // namespace Orvane
