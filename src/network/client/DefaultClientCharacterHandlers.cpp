/*
 * Registers player characters under both id and name, so that other code can find one by either
 * key. The two maps are filled and emptied together, but a subscription replaces whatever held its
 * key, so they can differ in size when two characters share a name.
 */
#include "network/client/DefaultClientCharacterHandlers.h"

namespace Orvane {

void DefaultClientCharacterHandlers::SubscribePlayerCharacter(IPlayerCharacterData* playerCharacter) {
    if (playerCharacter) {
        _subscribedPlayerCharactersById[playerCharacter->Id()] = playerCharacter;
        _subscribedPlayerCharactersByName[playerCharacter->CharacterName()] = playerCharacter;
    }
}

void DefaultClientCharacterHandlers::UnsubscribePlayerCharacter(IPlayerCharacterData* playerCharacter) {
    if (!playerCharacter) {
        return;
    }
    // An entity is destroyed at the end of the frame, by when its successor may have subscribed under the same keys.
    const auto forget = [playerCharacter](Characters& characters, const std::string& key) {
        // Suppose character 1 and then character 2 subscribe as Rook: unsubscribing character 1
        // removes its id, but leaves the name entry, which by then points to character 2.
        if (ValueOr(characters, key).Get() == playerCharacter) {
            characters.erase(key);
        }
    };
    // The keys are read again here, so the character must still have the id and name it subscribed
    // with, or its entries are not found.
    forget(_subscribedPlayerCharactersById, playerCharacter->Id());
    forget(_subscribedPlayerCharactersByName, playerCharacter->CharacterName());
}

IPlayerCharacterData*
DefaultClientCharacterHandlers::TryGetSubscribedPlayerCharacterById(const std::string& characterId) const {
    return ValueOr(_subscribedPlayerCharactersById, characterId);
}

IPlayerCharacterData*
DefaultClientCharacterHandlers::TryGetSubscribedPlayerCharacterByName(const std::string& characterName) const {
    return ValueOr(_subscribedPlayerCharactersByName, characterName);
}

void DefaultClientCharacterHandlers::ClearSubscribedPlayerCharacters() {
    _subscribedPlayerCharactersById.clear();
    _subscribedPlayerCharactersByName.clear();
}

} // namespace Orvane
