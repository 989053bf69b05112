#pragma once

#include "gamedata/Forward.h"

namespace Orvane {

/// The mark above an NPC. It shows the first of its three objects that applies to the playing character.
class NpcQuestIndicator : public Component {
public:
    Ref<SceneObject> haveTasksDoneQuestsIndicator;
    Ref<SceneObject> haveInProgressQuestsIndicator;
    Ref<SceneObject> haveNewQuestsIndicator;
    /// Looked for among the parents when it is not set.
    Ref<NpcEntity> npcEntity;

    static void Describe(TypeBuilder<NpcQuestIndicator>& type);

    /// However many requests come while it is at work, they cause one more run.
    Task<> UpdateStatus();

protected:
    void OnCreate() override;

private:
    void FollowPlayingCharacter();
    Task<> RefreshMarkers();

    Ref<BasePlayerCharacterEntity> _previousEntity;
    bool _isUpdating = false;
    bool _hasPendingUpdate = false;
};

} // namespace Orvane
