#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

class BaseCharacterEntity;
class BasePlayerCharacterEntity;

/// Shows the markers that tell the local player what a character is to them. Several may show at once.
class CharacterAllianceIndicator : public Component {
public:
    Ref<SceneObject> owningIndicator;
    Ref<SceneObject> allyIndicator;
    Ref<SceneObject> partyMemberIndicator;
    Ref<SceneObject> guildMemberIndicator;
    Ref<SceneObject> enemyIndicator;
    Ref<SceneObject> neutralIndicator;
    /// A character farther than this from the player shows none.
    float updateWithinRange = 30;
    /// Seconds between refreshes. A change of the player's party, guild or faction refreshes at once.
    float updateRepeatDelay = 5;

    static void Describe(TypeBuilder<CharacterAllianceIndicator>& type);

    void UpdateIndicator();
    void HideAll();
    /// Refreshes now, and from now on at every period.
    void SetupUpdating();

protected:
    void OnStart() override;

private:
    void FollowPlayingCharacter();
    bool IsWorthMarking(const BasePlayerCharacterEntity* player) const;

    Ref<BaseCharacterEntity> _characterEntity;
    Ref<BasePlayerCharacterEntity> _previousEntity;
    Task<> _timer;
};

} // namespace Orvane
