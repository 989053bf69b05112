#pragma once

#include "gamedata/Forward.h"

namespace Orvane {

enum class NpcDialogConditionType : uint8_t {
    LevelMoreThanOrEqual,
    LevelLessThanOrEqual,
    QuestNotStarted,
    QuestOngoing,
    QuestTasksCompleted,
    QuestCompleted,
    FactionIs,
    PlayerCharacterIs,
    CustomByAsset = 253,
    CustomByCallback = 254,
};

/// A condition written in code, which may wait for its answer.
class BaseCustomNpcDialogCondition : public Asset {
public:
    /// The character may leave during a wait.
    virtual Task<bool> IsPass(Ref<IPlayerCharacterData> character) = 0;
};

/// An operation, chosen in content, that is given a character's id.
using NpcDialogConditionData = Engine::Callback<bool(std::string)>;

/// A sample target for a CustomByCallback condition: it logs the id and passes.
class TestNpcConditionCallback : public Asset {
public:
    static void Describe(TypeBuilder<TestNpcConditionCallback>& type);

    bool Test(const std::string& id);
};

/// What must hold of a character for a menu to be shown. Only the fields that its type names are read.
struct NpcDialogCondition {
    NpcDialogConditionType conditionType = NpcDialogConditionType::LevelMoreThanOrEqual;
    PlayerCharacter* playerCharacter = nullptr;
    Faction* faction = nullptr;
    Quest* quest = nullptr;
    int32_t level = 0;
    BaseCustomNpcDialogCondition* customConditionAsset = nullptr;
    NpcDialogConditionData customConditionCallback;

    static void Describe(TypeBuilder<NpcDialogCondition>& type);

    /// False for a character that has left.
    Task<bool> IsPass(Ref<IPlayerCharacterData> character) const;

private:
    bool IsPassAtOnce(const IPlayerCharacterData& character) const;
};

/// Waits for checks that run side by side, and tells whether every one has passed.
Task<bool> AllPass(std::vector<Task<bool>> checks);

} // namespace Orvane
