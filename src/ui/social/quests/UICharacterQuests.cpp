/*
 * Lists the playing character's quests, narrowed by the filters. Enabling the list, setting a
 * filter to a new value and a change in the character's quests all end in UpdateData, which reads
 * the quests afresh each time.
 */
#include "ui/social/quests/UICharacterQuests.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"

namespace Orvane {

void UICharacterQuests::Describe(TypeBuilder<UICharacterQuests>& type) {
    type.Base<UIListPanel>();
    type.Field("hideCompleteQuest", &UICharacterQuests::hideCompleteQuest);
    type.Field("showOnlyTrackingQuests", &UICharacterQuests::showOnlyTrackingQuests);
    type.Field("showAllWhenNoTrackedQuests", &UICharacterQuests::showAllWhenNoTrackedQuests);
    type.Operation("SetHideCompleteQuest", &UICharacterQuests::SetHideCompleteQuest);
    type.Operation("SetShowOnlyTrackingQuests", &UICharacterQuests::SetShowOnlyTrackingQuests);
}

// The new value is stored before UpdateData runs, since that reads the filters from the fields.
void UICharacterQuests::SetFilter(bool& filter, bool value) {
    if (std::exchange(filter, value) != value)
        UpdateData();
}

void UICharacterQuests::OnEnable() {
    UIListPanel::OnEnable();
    // With one entry always selected, the first quest is open in the detail view.
    CacheSelectionManager().selectionMode = UISelectionMode::Toggle;
    UpdateData();
    _followed.Follow(this, &UICharacterQuests::UpdateData, &BasePlayerCharacterEntity::onQuestsOperation);
}

void UICharacterQuests::OnDisable() {
    // Quest changes are followed only while the list is enabled; OnEnable fills it again with
    // whatever changed in between.
    UIListPanel::OnDisable();
    _followed.Stop();
}

// Without a playing character the list is rebuilt from no quests. With both tracking filters on,
// three quests of which none is tracked are all listed; once one is tracked, it alone is.
void UICharacterQuests::UpdateData() {
    CacheSelectionManager().selectionMode = UISelectionMode::Toggle;
    const IPlayerCharacterData* character = GameSession::PlayingCharacter();
    const std::vector<CharacterQuestPtr> quests =
        character ? UICharacterQuestsUtils::GetFilteredList(character->Quests(), showOnlyTrackingQuests,
                                                            showAllWhenNoTrackedQuests, hideCompleteQuest)
                  : std::vector<CharacterQuestPtr>();
    Rebuild(
        quests,
        [](int index, const CharacterQuestPtr& record, UICharacterQuest& ui) {
            ui.Setup(record, GameSession::PlayingCharacter(), index);
        },
        [](const CharacterQuestPtr& record) { return record ? record->dataId : 0; });
}

} // namespace Orvane
