#pragma once

#include "ui/character/FollowedCharacter.h"
#include "ui/shell/lists/UIListPanel.h"
#include "ui/social/quests/UICharacterQuest.h"

namespace Orvane {

using CharacterQuestEvent = Event<const CharacterQuestPtr&>;
using UICharacterQuestEvent = Event<UICharacterQuest*>;

/// The selection among the quests of a quest log.
class UICharacterQuestSelectionManager : public UISelectionManagerOf<CharacterQuestPtr, UICharacterQuest> {};

namespace UICharacterQuestsUtils {

/// The quests that a log shows, in the character's order. Quests that are not registered are never shown.
std::vector<CharacterQuestPtr> GetFilteredList(const std::ranges::input_range auto& list, bool showOnlyTrackingQuests,
                                               bool showAllWhenNoTrackedQuests, bool hideCompleteQuest) {
    const auto isKnown = [](const CharacterQuestPtr& record) { return record && record->GetQuest(); };
    const bool anyTracked = showOnlyTrackingQuests && std::ranges::any_of(list, [&](const CharacterQuestPtr& record) {
                                return isKnown(record) && record->isTracking;
                            });
    const bool onlyTracked = showOnlyTrackingQuests && (anyTracked || !showAllWhenNoTrackedQuests);
    std::vector<CharacterQuestPtr> result;
    for (const CharacterQuestPtr& record : list) {
        if (!isKnown(record) || (onlyTracked && !record->isTracking) || (hideCompleteQuest && record->isComplete))
            continue;
        result.push_back(record);
    }
    return result;
}

} // namespace UICharacterQuestsUtils

/// The playing character's quests: the quest log, or with its filters the tracker on the HUD.
class UICharacterQuests : public UIListPanel<UICharacterQuest, UICharacterQuestSelectionManager> {
public:
    bool hideCompleteQuest = false;
    bool showOnlyTrackingQuests = false;
    bool showAllWhenNoTrackedQuests = false;

    static void Describe(TypeBuilder<UICharacterQuests>& type);

    // Setting one to another value lists the quests again.
    bool HideCompleteQuest() const { return hideCompleteQuest; }
    void SetHideCompleteQuest(bool value) { SetFilter(hideCompleteQuest, value); }
    bool ShowOnlyTrackingQuests() const { return showOnlyTrackingQuests; }
    void SetShowOnlyTrackingQuests(bool value) { SetFilter(showOnlyTrackingQuests, value); }
    bool ShowAllWhenNoTrackedQuests() const { return showAllWhenNoTrackedQuests; }
    void SetShowAllWhenNoTrackedQuests(bool value) { SetFilter(showAllWhenNoTrackedQuests, value); }

    void UpdateData();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetFilter(bool& filter, bool value);

    FollowedCharacter _followed;
};

} // namespace Orvane
