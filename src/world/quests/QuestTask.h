#pragma once

#include "core/localization/Language.h"
#include "gamedata/Amounts.h"

namespace Orvane {

class BaseCustomQuestTask;

enum class QuestTaskType : uint8_t { KillMonster, CollectItem, TalkToNpc, Custom = 254 };

/// So many kills of a monster.
struct MonsterCharacterAmount {
    MonsterCharacter* monster = nullptr;
    int32_t amount = 0;

    static void Describe(TypeBuilder<MonsterCharacterAmount>& type);
};

/// One thing that a quest asks for. Only the fields of its type are read.
struct QuestTask {
    QuestTaskType taskType = QuestTaskType::KillMonster;

    MonsterCharacterAmount monsterCharacterAmount;

    ItemAmount itemAmount;
    bool doNotDecreaseItemsOnQuestComplete = false;

    /// A template: every NPC that is made from it will do.
    NpcEntity* npcEntity = nullptr;
    BaseNpcDialog* talkToNpcDialog = nullptr;
    /// The quest is handed in at that NPC, instead of the task being ticked off.
    bool completeAfterTalked = false;

    BaseCustomQuestTask* customQuestTask = nullptr;

    bool useCustomDescription = false;
    std::string defaultDescription;
    std::vector<LanguageData> languageSpecificDescriptions;
    bool useCustomCompletedDescription = false;
    std::string defaultCompletedDescription;
    std::vector<LanguageData> languageSpecificCompletedDescriptions;

    static void Describe(TypeBuilder<QuestTask>& type);

    std::string CustomDescription() const {
        return Language::GetText(languageSpecificDescriptions, defaultDescription);
    }
    std::string CustomCompletedDescription() const {
        return Language::GetText(languageSpecificCompletedDescriptions, defaultCompletedDescription);
    }
};

} // namespace Orvane
