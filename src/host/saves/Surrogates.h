#pragma once

#include "host/saves/SerializationInfo.h"

namespace Orvane {

class PlayerCharacterData;

/// The keys of the character file. Add-ons join its hooks "GetObjectData" and "SetObjectData" to store more.
struct PlayerCharacterSerializationSurrogate {
    static void Transfer(PlayerCharacterData& character, SerializationInfo& info);
};

namespace SurrogateSelectorExtension {

/// Colours, rotations and vectors.
void AddAllValueTypeSurrogate(SurrogateSelector& selector);

} // namespace SurrogateSelectorExtension

inline namespace PlayerCharacterDataExtensions {

/// The character and its entries, and then whatever add-ons register.
void AddAllCharacterRelatesDataSurrogate(SurrogateSelector& selector);

} // namespace PlayerCharacterDataExtensions

/// The surrogates of the character file.
SurrogateSelector CharacterFileSurrogates();
/// The surrogates of the world, storage and summon-buff files.
SurrogateSelector RecordFileSurrogates();

} // namespace Orvane
