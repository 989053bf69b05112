#pragma once

#include "gamedata/GameSession.h"
#include "records/IPlayerCharacterData.h"

namespace Orvane {

/// Whose data a view shows: the character that it was given, held weakly, or else whoever is playing.
class ShownCharacter {
public:
    /// Null once the one that was given is gone, so that a stranger's data never passes for the player's.
    ICharacterData* Get() const { return _isSet ? _character.Get() : GameSession::PlayingCharacter(); }
    void Set(ICharacterData* character) {
        _character = character;
        _isSet = character != nullptr;
    }

    bool IsPlaying() const {
        const ICharacterData* playing = GameSession::PlayingCharacter();
        const ICharacterData* shown = Get();
        return playing && shown && (shown == playing || shown->Id() == playing->Id());
    }

private:
    Ref<ICharacterData> _character;
    bool _isSet = false;
};

} // namespace Orvane
