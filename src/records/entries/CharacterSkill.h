#pragma once

#include "engine/net/wire/WireRecord.h"
#include "records/entries/CachedDefinition.h"
#include "records/entries/EntryList.h"

namespace Orvane {

class BaseSkill;

class CharacterSkill;
using CharacterSkillPtr = std::shared_ptr<CharacterSkill>;

/// The levels of one skill that a character has learned, besides those that its class grants.
class CharacterSkill : public EntryRecord<CharacterSkill>, public Engine::WireRecord<CharacterSkill> {
public:
    int32_t dataId = 0;
    int32_t level = 0;

    static CharacterSkillPtr Create(int32_t dataId, int32_t level = 1);
    static CharacterSkillPtr Create(const BaseSkill& skill, int32_t level = 1);
    CharacterSkillPtr Clone() const { return Create(dataId, level); }

    /// Null when it is not registered.
    BaseSkill* GetSkill() const;

    /// Its keys in the JSON of web APIs.
    void JsonMembers(auto& json) {
        json.Field("dataId", dataId);
        json.Field("level", level);
    }

    void Transfer(auto& wire) {
        wire.Packed(dataId);
        wire.Packed(level);
    }

private:
    CachedDefinition<BaseSkill> _skill;
};

} // namespace Orvane
