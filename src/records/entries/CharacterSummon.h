#pragma once

#include "engine/base/Ref.h"
#include "engine/net/wire/WireRecord.h"
#include "records/entries/CalculatedBuff.h"
#include "records/entries/EntryList.h"

#include <optional>
#include <string>

namespace Orvane {

class BaseCharacterEntity;
class BaseItem;
class BaseMonsterCharacterEntity;

class CharacterSummon;
using CharacterSummonPtr = std::shared_ptr<CharacterSummon>;

/// How a summon came to be.
enum class SummonType : uint8_t { None, Skill, PetItem, Custom = 254 };

/// A monster or pet that a character has summoned, and the link to its entity.
class CharacterSummon : public EntryRecord<CharacterSummon>, public Engine::WireRecord<CharacterSummon> {
public:
    std::string id;
    SummonType type = SummonType::None;
    /// That of the skill or the pet item, or a key of the custom summon manager.
    int32_t dataId = 0;
    /// Only a skill's summon runs out.
    float summonRemainsDuration = 0;
    uint32_t objectId = 0;
    // Copied from the entity while it exists.
    int32_t level = 0;
    int32_t exp = 0;
    int32_t currentHp = 0;
    int32_t currentMp = 0;

    static CharacterSummonPtr Create(SummonType type, int32_t dataId);
    CharacterSummonPtr Clone(bool generateNewId = false) const;

    /// The spawned monster, or null.
    BaseMonsterCharacterEntity* CacheEntity() const;
    // The entity's values while it exists, else the stored ones.
    int32_t Level() const;
    int32_t Exp() const;
    int32_t CurrentHp() const;
    int32_t CurrentMp() const;

    BaseSkill* GetSkill() const;
    BaseItem* GetPetItem() const;
    BaseMonsterCharacterEntity* GetPrefab() const;
    /// What the summon gives its summoner.
    const CalculatedBuff& GetBuff() const;

    // On the server. Each does nothing when there is no template to spawn.
    void Summon(BaseCharacterEntity& summoner, int summonLevel, float duration);
    void Summon(BaseCharacterEntity& summoner, int summonLevel, float duration, int summonExp);
    void Summon(BaseCharacterEntity& summoner, int summonLevel, float duration, int summonExp, int summonCurrentHp,
                int summonCurrentMp);
    /// Removes the monster. A pet returns to the bag as a locked item, whether there is room or not.
    void UnSummon(BaseCharacterEntity& summoner);

    void Update(float deltaTime);
    bool ShouldRemove() const;

    /// Its keys in the JSON of web APIs.
    void JsonMembers(auto& json) {
        json.Field("id", id);
        json.Field("type", type);
        json.Field("dataId", dataId);
        json.Field("summonRemainsDuration", summonRemainsDuration);
        json.Field("objectId", objectId);
        json.Field("level", level);
        json.Field("exp", exp);
        json.Field("currentHp", currentHp);
        json.Field("currentMp", currentMp);
        json.Computed("Level", Level());
        json.Computed("Exp", Exp());
        json.Computed("CurrentHp", CurrentHp());
        json.Computed("CurrentMp", CurrentMp());
    }

    void Transfer(auto& wire) {
        wire.String(id);
        wire.Byte(type);
        if (type == SummonType::None)
            return;
        wire.Packed(dataId);
        if (type == SummonType::Skill)
            wire.Float(summonRemainsDuration);
        wire.Packed(objectId);
        wire.Packed(level);
        wire.Packed(exp);
        wire.Packed(currentHp);
        wire.Packed(currentMp);
    }

    /// All that travels when an entry that the receiver already has is set again.
    void TransferChange(auto& wire) {
        wire.Float(summonRemainsDuration);
        wire.Packed(objectId);
    }

private:
    BaseMonsterCharacterEntity* Spawn(BaseCharacterEntity& summoner, int summonLevel, float duration);

    mutable Engine::Ref<BaseMonsterCharacterEntity> _entity;
    mutable std::optional<std::tuple<SummonType, int32_t, int32_t>> _builtFor;
    mutable CalculatedBuff _buff;
};

} // namespace Orvane
