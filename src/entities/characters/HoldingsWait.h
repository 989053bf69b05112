#pragma once

#include "core/localization/UITextKeys.h"
#include "entities/characters/BaseCharacterEntity.h"

namespace Orvane {
/// Tells the player that its items wait for the store, where they do: the caller changes none of them meanwhile.
inline bool HoldingsWait(const BaseCharacterEntity& character) {
    const UITextKeys refusal = character.HoldingsRefusal();
    character.SendGameMessage(refusal);
    return refusal != UITextKeys::NONE;
}
} // namespace Orvane
