/*
 * Sets up an NPC in the world and answers which quest marks apply to a character. On a client,
 * OnSetup adds the decorations once: scene objects, minimap marks, name plate and quest indicator.
 * The indicator then awaits the three Have...Quests coroutines, which combine the character's own
 * quest list with the quest ids that FindOfferedQuests gathers from StartDialog. OnActivate
 * changes no state here but sends the playing character's request to the server. Dialogs are
 * registered with GameInstance both in PrepareRelatesData and in EntityStart.
 */
#include "world/npc/NpcEntity.h"

#include "core/presentation/INamePlate.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "world/dialogs/BaseNpcDialog.h"
#include "world/dialogs/NpcDialogGraph.h"
#include "world/npc/NpcQuestIndicator.h"
#include "world/npc/PlayerCharacterNpcActionComponent.h"
#include "world/npc/QuestSearch.h"
#include "world/quests/Quest.h"

namespace Orvane {
namespace {

// Null entries are skipped, so a list with gaps still places the rest. Copies take the parent's
// position and rotation and become its children.
void InstantiateAt(const std::vector<SceneObject*>& prefabs, SceneObject& parent) {
    for (const SceneObject* prefab : prefabs) {
        if (prefab)
            Instantiate(*prefab, parent.Position(), parent.Rotation(), &parent);
    }
}

/// Whether any of the character's quests in progress passes the test. False for a character that has left.
bool AnyOngoingQuest(const IPlayerCharacterData* character, auto test) {
    // The order of these tests matters: the callback gets references, so it must run after the
    // character and the entry's quest are known to be non-null. Completed entries never reach it.
    return character && std::ranges::any_of(character->Quests(), [&](const CharacterQuestPtr& entry) {
               return !entry->isComplete && entry->GetQuest() && test(*entry, *entry->GetQuest());
           });
}

} // namespace

void NpcEntity::Describe(TypeBuilder<NpcEntity>& type) {
    type.Base<BaseGameEntity>();
    type.Field("startDialog", &NpcEntity::startDialog);
    type.Field("graph", &NpcEntity::graph);
    type.Field("characterUiTransform", &NpcEntity::characterUiTransform);
    type.Field("miniMapUiTransform", &NpcEntity::miniMapUiTransform);
    type.Field("questIndicatorContainer", &NpcEntity::questIndicatorContainer);
}

// A graph with at least one node decides through its first node; an empty graph falls back to
// startDialog just as a missing one does.
BaseNpcDialog* NpcEntity::StartDialog() const {
    return graph && !graph->nodes.empty() ? Cast<BaseNpcDialog>(graph->nodes.front()) : startDialog;
}

// A null prefab leaves the present name plate alone instead of removing it.
void NpcEntity::InstantiateUI(const SceneObject* prefab) {
    if (!prefab)
        return;
    Destroy(_uiNpcEntity.Get());
    _uiNpcEntity = Instantiate(*prefab, &CharacterUiTransform());
    _uiNpcEntity->SetLocalPosition({});
    if (auto* plate = _uiNpcEntity->GetComponent<INamePlate>())
        plate->ShowEntity(*this);
}

void NpcEntity::InstantiateQuestIndicator(const NpcQuestIndicator* prefab) {
    if (!prefab)
        return;
    // The reference is to the component, so its owning object is what has to be destroyed;
    // otherwise the old mark would stay above the NPC.
    if (_questIndicator)
        Destroy(&_questIndicator->Owner());
    // Gives the copy its NPC directly, because NpcQuestIndicator looks among its parents when
    // npcEntity is unset. Inactive children are included, so a prefab whose indicator starts
    // switched off is bound too.
    const auto bind = [this](SceneObject& copy) {
        copy.FindInChildren<NpcQuestIndicator>(Inactive::Include)->npcEntity = this;
    };
    _questIndicator = Instantiate(*prefab, {.parent = &QuestIndicatorContainer(), .prepare = bind});
}

// Stops at the first offered quest that the character may receive and does not have in progress.
// With offers 5 and 9, where 5 is in progress and 9 can be received, 5 is passed over and 9 gives
// true.
Task<bool> NpcEntity::HaveNewQuests(Ref<IPlayerCharacterData> playerCharacter) {
    for (const int32_t dataId : co_await FindOfferedQuests(playerCharacter, StartDialog())) {
        const Quest* offered = ValueOr(GameInstance::Quests, dataId);
        const auto isOffered = [&](const CharacterQuest& entry, const Quest&) { return entry.dataId == dataId; };
        // The character is tested again after the await, since it can leave while the dialogs are
        // being searched.
        if (playerCharacter && offered && offered->CanReceiveQuest(*playerCharacter) &&
            !AnyOngoingQuest(playerCharacter, isOffered))
            co_return true;
    }
    co_return false;
}

// An unfinished quest counts in two ways: it has a talk task for this NPC that is not yet in
// completedTasks, or this NPC's dialogs offer it. A talk task that hands the quest in does not
// count by itself; HaveTasksDoneQuests deals with that one.
Task<bool> NpcEntity::HaveInProgressQuests(Ref<IPlayerCharacterData> playerCharacter) {
    const OrderedSet<int32_t> offered = co_await FindOfferedQuests(playerCharacter, StartDialog());
    // The callback may dereference playerCharacter because AnyOngoingQuest calls it only for a
    // non-null character, tested after the await.
    co_return AnyOngoingQuest(playerCharacter, [&](const CharacterQuest& entry, const Quest& quest) {
        const auto talk = quest.HaveToTalkToNpc(*playerCharacter, this);
        return (talk && !talk->completeAfterTalked && !Contains(entry.completedTasks, talk->taskIndex)) ||
               offered.contains(entry.dataId);
    });
}

// Both halves must hold: the tasks are done with this NPC as the completing target, and the player
// has a way to hand the quest in here, by a talk task that completes it or by a dialog that offers
// it.
Task<bool> NpcEntity::HaveTasksDoneQuests(Ref<IPlayerCharacterData> playerCharacter) {
    const OrderedSet<int32_t> offered = co_await FindOfferedQuests(playerCharacter, StartDialog());
    co_return AnyOngoingQuest(playerCharacter, [&](const CharacterQuest& entry, const Quest& quest) {
        const auto talk = quest.HaveToTalkToNpc(*playerCharacter, this);
        return entry.IsAllTasksDoneAndIsCompletingTarget(*playerCharacter, this) &&
               ((talk && talk->completeAfterTalked) || offered.contains(entry.dataId));
    });
}

void NpcEntity::PrepareRelatesData() {
    BaseGameEntity::PrepareRelatesData();
    RegisterDialogs();
}

float NpcEntity::GetActivatableDistance() const {
    return GameInstance::Singleton()->conversationDistance;
}

// Runs for the local player and does nothing when there is no playing character. The server
// repeats the checks on reach and condition before it opens a dialog.
void NpcEntity::OnActivate() {
    if (BasePlayerCharacterEntity* player = GameInstance::PlayingCharacterEntity())
        player->NpcAction()->CallServerNpcActivate(ObjectId());
}

// Tag and layer are read from the game instance, which must therefore exist before an NPC awakes.
void NpcEntity::EntityAwake() {
    BaseGameEntity::EntityAwake();
    Owner().SetTag(GameInstance::Singleton()->npcTag);
    Owner().SetLayer(GameInstance::Singleton()->npcLayer);
}

void NpcEntity::EntityStart() {
    BaseGameEntity::EntityStart();
    RegisterDialogs();
}

void NpcEntity::OnSetup() {
    BaseGameEntity::OnSetup();
    // An NPC of the scene is set up again each time that it comes into sight.
    if (IsClient() && !std::exchange(_isDecorated, true))
        Decorate();
}

// The startDialog is registered even when a graph takes its place in StartDialog, so both sets can
// be looked up by data id.
void NpcEntity::RegisterDialogs() const {
    GameInstance::AddNpcDialogs(startDialog);
    if (graph)
        GameInstance::AddNpcDialogs(graph->GetDialogs());
}

void NpcEntity::Decorate() {
    const GameInstance& game = *GameInstance::Singleton();
    InstantiateAt(game.npcObjects, Owner());
    InstantiateAt(game.npcMiniMapObjects, MiniMapUiTransform());
    InstantiateUI(game.npcUI.Get());
    InstantiateQuestIndicator(game.npcQuestIndicator);
}

} // namespace Orvane
