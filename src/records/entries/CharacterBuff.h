#pragma once

#include "gamedata/EntityInfo.h"
#include "records/entries/CalculatedBuff.h"
#include "records/entries/CharacterItem.h"

namespace Orvane {

class GuildSkill;
class StatusEffect;

class CharacterBuff;
using CharacterBuffPtr = std::shared_ptr<CharacterBuff>;

/// Where a buff's definition comes from.
enum class BuffType : uint8_t { SkillBuff, SkillDebuff, PotionBuff, GuildSkillBuff, StatusEffect };

/// A buff or debuff that is on a character.
class CharacterBuff : public EntryRecord<CharacterBuff>, public Engine::WireRecord<CharacterBuff> {
public:
    std::string id;
    BuffType type = BuffType::SkillBuff;
    int32_t dataId = 0;
    int32_t level = 0;
    float buffRemainsDuration = 0;

    static CharacterBuffPtr Create(BuffType type, int32_t dataId, int32_t level = 1);
    /// The copy has no applier.
    CharacterBuffPtr Clone(bool generateNewId = false) const;

    // The source. Each is null unless the buff is of that type.
    BaseSkill* GetSkill() const;
    BaseItem* GetItem() const;
    GuildSkill* GetGuildSkill() const;
    StatusEffect* GetStatusEffect() const;
    /// The same for every entry of one buff: "PotionBuff_42".
    std::string GetKey() const;
    /// That of the empty buff when the source is not registered.
    const CalculatedBuff& GetBuff() const;

    // Known on the server only, and never stored.
    const EntityInfo& BuffApplier() const { return _buffApplier; }
    const CharacterItemPtr& BuffApplierWeapon() const { return _buffApplierWeapon; }
    void SetApplier(const EntityInfo& buffApplier, CharacterItemPtr buffApplierWeapon);

    /// Sets the applier and starts the buff's full duration.
    void Apply(const EntityInfo& buffApplier, CharacterItemPtr buffApplierWeapon);
    void Update(float deltaTime) { buffRemainsDuration -= deltaTime; }
    bool ShouldRemove() const { return buffRemainsDuration <= 0; }

    /// Its keys in the JSON of web APIs.
    void JsonMembers(auto& json) {
        json.Field("id", id);
        json.Field("type", type);
        json.Field("dataId", dataId);
        json.Field("level", level);
        json.Field("buffRemainsDuration", buffRemainsDuration);
        json.Computed("BuffApplier", BuffApplier());
        json.Computed("BuffApplierWeapon", BuffApplierWeapon());
    }

    void Transfer(auto& wire) {
        wire.String(id);
        wire.Byte(type);
        wire.Packed(dataId);
        wire.Packed(level);
        wire.Float(buffRemainsDuration);
    }

    /// All that travels when an entry that the receiver already has is set again.
    void TransferChange(auto& wire) { wire.Float(buffRemainsDuration); }

private:
    const Buff& FindDefinition() const;

    EntityInfo _buffApplier;
    CharacterItemPtr _buffApplierWeapon;
    mutable std::optional<std::tuple<BuffType, int32_t, int32_t>> _builtFor;
    mutable CalculatedBuff _buff;
};

} // namespace Orvane
