#pragma once

#include "records/entries/CharacterAttribute.h"
#include "records/entries/CharacterBuff.h"
#include "records/entries/CharacterSkill.h"
#include "records/entries/CharacterSkillUsage.h"
#include "records/entries/CharacterSummon.h"
#include "records/entries/EquipWeapons.h"

namespace Orvane {

class CharacterDataCache;
class IVehicleEntity;

/// Any character, as the rules see it: a stored record and a live entity alike.
class ICharacterData {
public:
    virtual ~ICharacterData() = default;

    virtual IVehicleEntity* PassengingVehicleEntity() const = 0;

    virtual std::string Id() const = 0;
    virtual void SetId(std::string value) = 0;
    /// That of the class or monster definition.
    virtual int32_t DataId() const = 0;
    virtual void SetDataId(int32_t value) = 0;
    /// That of the entity's template.
    virtual int32_t EntityId() const = 0;
    virtual void SetEntityId(int32_t value) = 0;
    virtual std::string CharacterName() const = 0;
    virtual void SetCharacterName(std::string value) = 0;
    virtual std::string Title() const = 0;
    virtual void SetTitle(std::string value) = 0;
    virtual int32_t Level() const = 0;
    virtual void SetLevel(int32_t value) = 0;
    virtual int32_t Exp() const = 0;
    virtual void SetExp(int32_t value) = 0;
    virtual int32_t CurrentHp() const = 0;
    virtual void SetCurrentHp(int32_t value) = 0;
    virtual int32_t CurrentMp() const = 0;
    virtual void SetCurrentMp(int32_t value) = 0;
    virtual int32_t CurrentStamina() const = 0;
    virtual void SetCurrentStamina(int32_t value) = 0;
    virtual int32_t CurrentFood() const = 0;
    virtual void SetCurrentFood(int32_t value) = 0;
    virtual int32_t CurrentWater() const = 0;
    virtual void SetCurrentWater(int32_t value) = 0;
    virtual int32_t IconDataId() const = 0;
    virtual void SetIconDataId(int32_t value) = 0;
    virtual int32_t FrameDataId() const = 0;
    virtual void SetFrameDataId(int32_t value) = 0;
    virtual int32_t TitleDataId() const = 0;
    virtual void SetTitleDataId(int32_t value) = 0;
    /// Which of the weapon sets is in use.
    virtual uint8_t EquipWeaponSet() const = 0;
    virtual void SetEquipWeaponSet(uint8_t value) = 0;

    virtual EntryList<EquipWeapons>& SelectableWeaponSets() = 0;
    virtual const EntryList<EquipWeapons>& SelectableWeaponSets() const = 0;
    virtual EntryList<CharacterAttribute>& Attributes() = 0;
    virtual const EntryList<CharacterAttribute>& Attributes() const = 0;
    virtual EntryList<CharacterSkill>& Skills() = 0;
    virtual const EntryList<CharacterSkill>& Skills() const = 0;
    virtual EntryList<CharacterSkillUsage>& SkillUsages() = 0;
    virtual const EntryList<CharacterSkillUsage>& SkillUsages() const = 0;
    virtual EntryList<CharacterBuff>& Buffs() = 0;
    virtual const EntryList<CharacterBuff>& Buffs() const = 0;
    virtual EntryList<CharacterItem>& EquipItems() = 0;
    virtual const EntryList<CharacterItem>& EquipItems() const = 0;
    virtual EntryList<CharacterItem>& NonEquipItems() = 0;
    virtual const EntryList<CharacterItem>& NonEquipItems() const = 0;
    virtual EntryList<CharacterSummon>& Summons() = 0;
    virtual const EntryList<CharacterSummon>& Summons() const = 0;

    // Each keeps the character's own list, and fills it anew.
    void SetSelectableWeaponSets(EntryList<EquipWeapons> entries) { SelectableWeaponSets() = entries; }
    void SetAttributes(EntryList<CharacterAttribute> entries) { Attributes() = entries; }
    void SetSkills(EntryList<CharacterSkill> entries) { Skills() = entries; }
    void SetSkillUsages(EntryList<CharacterSkillUsage> entries) { SkillUsages() = entries; }
    void SetBuffs(EntryList<CharacterBuff> entries) { Buffs() = entries; }
    virtual void SetEquipItems(EntryList<CharacterItem> entries) { EquipItems() = entries; }
    void SetNonEquipItems(EntryList<CharacterItem> entries) { NonEquipItems() = entries; }
    void SetSummons(EntryList<CharacterSummon> entries) { Summons() = entries; }

    /// The set in use, or a blank one that belongs to nobody when there is no such set yet.
    EquipWeaponsPtr GetEquipWeapons() const;
    /// The set in use, or null when there is no such set yet: for those that only read it, since it makes no blank.
    const EquipWeaponsPtr& FindEquipWeapons() const;
    void SetEquipWeapons(EquipWeaponsPtr weapons);

    /// Where its derived values are kept, possibly stale. Read them through GetCaches.
    virtual CharacterDataCache& CacheStorage() const = 0;
};

} // namespace Orvane
