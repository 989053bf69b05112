#pragma once

#include "entities/ActivatableEntities.h"
#include "entities/BaseGameEntity.h"
#include "gamedata/Forward.h"

namespace Orvane {

class NpcQuestIndicator;

/// Somebody to talk to.
class NpcEntity : public BaseGameEntity, public IActivatableEntity {
public:
    /// Used when there is no graph.
    BaseNpcDialog* startDialog = nullptr;
    NpcDialogGraph* graph = nullptr;
    // Where the name plate, the minimap's marks and the quest indicator go. Each defaults to the NPC's own object.
    Ref<SceneObject> characterUiTransform;
    Ref<SceneObject> miniMapUiTransform;
    Ref<SceneObject> questIndicatorContainer;

    static void Describe(TypeBuilder<NpcEntity>& type);

    BaseNpcDialog* StartDialog() const;
    void SetStartDialog(BaseNpcDialog* dialog) { startDialog = dialog; }
    NpcDialogGraph* Graph() const { return graph; }
    void SetGraph(NpcDialogGraph* dialogGraph) { graph = dialogGraph; }
    SceneObject& CharacterUiTransform() const { return OrOwner(characterUiTransform); }
    SceneObject& MiniMapUiTransform() const { return OrOwner(miniMapUiTransform); }
    SceneObject& QuestIndicatorContainer() const { return OrOwner(questIndicatorContainer); }

    // These replace the one made before.
    void InstantiateUI(const SceneObject* prefab);
    void InstantiateQuestIndicator(const NpcQuestIndicator* prefab);

    // What the quest indicator asks. Each searches the dialogs that the character could reach, and is false for null.
    Task<bool> HaveNewQuests(Ref<IPlayerCharacterData> playerCharacter);
    Task<bool> HaveInProgressQuests(Ref<IPlayerCharacterData> playerCharacter);
    Task<bool> HaveTasksDoneQuests(Ref<IPlayerCharacterData> playerCharacter);

    void PrepareRelatesData() override;

    float GetActivatableDistance() const override;
    bool ShouldClearTargetAfterActivated() const override { return false; }
    bool ShouldNotActivateAfterFollowed() const override { return false; }
    bool ShouldBeAttackTarget() const override { return false; }
    bool CanActivate() const override { return true; }
    void OnActivate() override;

protected:
    void EntityAwake() override;
    void EntityStart() override;
    void OnSetup() override;

private:
    SceneObject& OrOwner(SceneObject* object) const { return object ? *object : Owner(); }
    void RegisterDialogs() const;
    void Decorate();

    Ref<SceneObject> _uiNpcEntity;
    Ref<NpcQuestIndicator> _questIndicator;
    bool _isDecorated = false;
};

} // namespace Orvane
