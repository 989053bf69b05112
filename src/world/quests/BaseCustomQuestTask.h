#pragma once

#include "gamedata/Forward.h"
#include "records/entries/CharacterQuest.h"

namespace Orvane {

/// A quest task whose rule is written in code.
class BaseCustomQuestTask : public Asset {
public:
    virtual std::string GetTaskDescription(const IPlayerCharacterData& playerCharacter, int32_t progress) const = 0;
    virtual QuestTaskProgress GetTaskProgress(const IPlayerCharacterData& playerCharacter, const Quest& quest,
                                              int taskIndex) const = 0;
};

} // namespace Orvane
