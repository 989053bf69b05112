#pragma once

#include "engine/net/wire/WireRecord.h"
#include "records/entries/EntryList.h"

namespace Orvane {

class BaseSkill;
class GuildSkill;
class ICharacterData;
class IUsableItem;

class CharacterSkillUsage;
using CharacterSkillUsagePtr = std::shared_ptr<CharacterSkillUsage>;

/// What a cooldown belongs to.
enum class SkillUsageType : uint8_t { Skill, GuildSkill, UsableItem };

/// The cooldown of a skill, a guild skill or an item.
class CharacterSkillUsage : public EntryRecord<CharacterSkillUsage>, public Engine::WireRecord<CharacterSkillUsage> {
public:
    SkillUsageType type = SkillUsageType::Skill;
    int32_t dataId = 0;
    float coolDownRemainsDuration = 0;

    static CharacterSkillUsagePtr Create(SkillUsageType type, int32_t dataId);
    CharacterSkillUsagePtr Clone() const { return std::make_shared<CharacterSkillUsage>(*this); }

    // Each is null unless the cooldown is of that type.
    BaseSkill* GetSkill() const;
    GuildSkill* GetGuildSkill() const;
    IUsableItem* GetUsableItem() const;

    /// Starts the cooldown. For a skill it also takes the HP, MP and stamina that one use costs.
    void Use(ICharacterData& character, int level);
    void Update(float deltaTime) { coolDownRemainsDuration -= deltaTime; }
    bool ShouldRemove() const { return coolDownRemainsDuration <= 0; }

    /// Its keys in the JSON of web APIs.
    void JsonMembers(auto& json) {
        json.Field("type", type);
        json.Field("dataId", dataId);
        json.Field("coolDownRemainsDuration", coolDownRemainsDuration);
    }

    void Transfer(auto& wire) {
        wire.Byte(type);
        wire.Packed(dataId);
        wire.Float(coolDownRemainsDuration);
    }

    /// All that travels when an entry that the receiver already has is set again.
    void TransferChange(auto& wire) { wire.Float(coolDownRemainsDuration); }
};

} // namespace Orvane
