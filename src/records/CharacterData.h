/*
 * Holds a character as plain fields and entry lists, beside a cache of what is worked out from
 * them. The setters that feed the cache, and operations on seven of the eight lists, only raise
 * its stale flag, and GetCaches does the work at the next read. A loader can therefore set many
 * members in a row at the price of one rebuild. JsonMembers describes the record once for reading
 * and writing, through the same accessors, so the flag also stays right while JSON is read.
 */
#pragma once

#include "engine/base/Ref.h"
#include "records/ICharacterData.h"
#include "records/caches/CharacterDataCache.h"

namespace Orvane {

/// A character outside the world: in a save file, a message or the character list. It checks no value.
///
/// Its derived values go stale when its definition, level, weapon set or any list but the cooldowns changes.
/// Copy one with CloneTo.
class CharacterData : public virtual ICharacterData, public Engine::Referable {
public:
    CharacterData();
    // The handlers that the constructor adds to the lists capture this. A copy made member by
    // member could carry handlers that mark the cache of the object it came from, so copying is
    // off, and with it the implicit move.
    CharacterData(const CharacterData&) = delete;
    CharacterData& operator=(const CharacterData&) = delete;

    // With no vehicle here, MakeAilments takes no ailments from one.
    IVehicleEntity* PassengingVehicleEntity() const override { return nullptr; }

    // Text is returned by value, so what a caller holds does not change with the record.
    std::string Id() const override { return _id; }
    void SetId(std::string value) override { _id = std::move(value); }
    int32_t DataId() const override { return _dataId; }
    // Marks the cache even when the value is the one already held.
    void SetDataId(int32_t value) override;
    int32_t EntityId() const override { return _entityId; }
    // Marks the cache too, like the data id.
    void SetEntityId(int32_t value) override;
    std::string CharacterName() const override { return _characterName; }
    void SetCharacterName(std::string value) override { _characterName = std::move(value); }
    /// A plain record has no title but its name.
    std::string Title() const override { return _characterName; }
    // Overwrites the character name, so of a title and a name set one after the other, the later
    // stays.
    void SetTitle(std::string value) override { _characterName = std::move(value); }
    int32_t Level() const override { return _level; }
    void SetLevel(int32_t value) override;
    int32_t Exp() const override { return _exp; }
    // Neither raises the level nor marks the cache; a caller that levels the character up must
    // call SetLevel as well.
    void SetExp(int32_t value) override { _exp = value; }
    int32_t CurrentHp() const override { return _currentHp; }
    // Like the setters for MP, stamina, food and water, this leaves the cache alone, so frequent
    // changes cost no rebuild.
    void SetCurrentHp(int32_t value) override { _currentHp = value; }
    int32_t CurrentMp() const override { return _currentMp; }
    void SetCurrentMp(int32_t value) override { _currentMp = value; }
    int32_t CurrentStamina() const override { return _currentStamina; }
    void SetCurrentStamina(int32_t value) override { _currentStamina = value; }
    int32_t CurrentFood() const override { return _currentFood; }
    void SetCurrentFood(int32_t value) override { _currentFood = value; }
    int32_t CurrentWater() const override { return _currentWater; }
    void SetCurrentWater(int32_t value) override { _currentWater = value; }
    int32_t IconDataId() const override { return _iconDataId; }
    void SetIconDataId(int32_t value) override { _iconDataId = value; }
    int32_t FrameDataId() const override { return _frameDataId; }
    void SetFrameDataId(int32_t value) override { _frameDataId = value; }
    int32_t TitleDataId() const override { return _titleDataId; }
    void SetTitleDataId(int32_t value) override { _titleDataId = value; }
    uint8_t EquipWeaponSet() const override { return _equipWeaponSet; }
    // The value is a zero-based index into SelectableWeaponSets and is kept even when no such set
    // exists. With 2 sets and a value of 2, GetEquipWeapons gives a blank set and FindEquipWeapons
    // gives null.
    void SetEquipWeaponSet(uint8_t value) override;

    // Gives the list itself and not a copy, so callers change the record directly, and the list's
    // onOperation handler marks the cache.
    EntryList<EquipWeapons>& SelectableWeaponSets() override { return _selectableWeaponSets; }
    const EntryList<EquipWeapons>& SelectableWeaponSets() const override { return _selectableWeaponSets; }
    EntryList<CharacterAttribute>& Attributes() override { return _attributes; }
    const EntryList<CharacterAttribute>& Attributes() const override { return _attributes; }
    EntryList<CharacterSkill>& Skills() override { return _skills; }
    const EntryList<CharacterSkill>& Skills() const override { return _skills; }
    EntryList<CharacterSkillUsage>& SkillUsages() override { return _skillUsages; }
    const EntryList<CharacterSkillUsage>& SkillUsages() const override { return _skillUsages; }
    // Buffs feed the cache: MakeAilments goes through them at each rebuild.
    EntryList<CharacterBuff>& Buffs() override { return _buffs; }
    const EntryList<CharacterBuff>& Buffs() const override { return _buffs; }
    EntryList<CharacterItem>& EquipItems() override { return _equipItems; }
    const EntryList<CharacterItem>& EquipItems() const override { return _equipItems; }
    EntryList<CharacterItem>& NonEquipItems() override { return _nonEquipItems; }
    const EntryList<CharacterItem>& NonEquipItems() const override { return _nonEquipItems; }
    // Summons count as well, since each one's buff can bring ailments to the character.
    EntryList<CharacterSummon>& Summons() override { return _summons; }
    const EntryList<CharacterSummon>& Summons() const override { return _summons; }

    /// Its keys in the JSON of web APIs. "Title" is the name again. The weapons in use are only written: the
    /// sets carry them, and reading them twice would give their items twice.
    void JsonMembers(auto& json) {
        // Property gets the current value and a setter, so one set of keys serves both directions.
        // A DataId read from JSON goes through SetDataId and marks the cache as a direct call
        // would.
        json.Property("Id", Id(), [this](std::string value) { SetId(std::move(value)); });
        json.Property("DataId", DataId(), [this](int32_t value) { SetDataId(value); });
        json.Property("EntityId", EntityId(), [this](int32_t value) { SetEntityId(value); });
        json.Property("CharacterName", CharacterName(),
                      [this](std::string value) { SetCharacterName(std::move(value)); });
        json.Property("Title", Title(), [this](std::string value) { SetTitle(std::move(value)); });
        json.Property("Level", Level(), [this](int32_t value) { SetLevel(value); });
        json.Property("Exp", Exp(), [this](int32_t value) { SetExp(value); });
        json.Property("CurrentHp", CurrentHp(), [this](int32_t value) { SetCurrentHp(value); });
        json.Property("CurrentMp", CurrentMp(), [this](int32_t value) { SetCurrentMp(value); });
        json.Property("CurrentStamina", CurrentStamina(), [this](int32_t value) { SetCurrentStamina(value); });
        json.Property("CurrentFood", CurrentFood(), [this](int32_t value) { SetCurrentFood(value); });
        json.Property("CurrentWater", CurrentWater(), [this](int32_t value) { SetCurrentWater(value); });
        json.Property("IconDataId", IconDataId(), [this](int32_t value) { SetIconDataId(value); });
        json.Property("FrameDataId", FrameDataId(), [this](int32_t value) { SetFrameDataId(value); });
        json.Property("TitleDataId", TitleDataId(), [this](int32_t value) { SetTitleDataId(value); });
        json.Computed("EquipWeapons", GetEquipWeapons());
        // The index may arrive before its set does, since the setter does not compare it with the
        // list.
        json.Property("EquipWeaponSet", EquipWeaponSet(), [this](uint8_t value) { SetEquipWeaponSet(value); });
        // Held gets a reference to the list in place of a value and a setter, so the record keeps
        // its own list object with the handler attached.
        json.Held("SelectableWeaponSets", SelectableWeaponSets());
        json.Held("Attributes", Attributes());
        json.Held("Skills", Skills());
        json.Held("SkillUsages", SkillUsages());
        json.Held("Buffs", Buffs());
        json.Held("EquipItems", EquipItems());
        json.Held("NonEquipItems", NonEquipItems());
        json.Held("Summons", Summons());
    }

    // Hands out a writable cache from a const record, because GetCaches rebuilds through a const
    // ICharacterData. A read through GetCaches can thus write to this object.
    CharacterDataCache& CacheStorage() const override { return _cache; }

private:
    // Only raises the flag: twenty items added one by one lead to a single rebuild at the next
    // read.
    void OnListChanged() { _cache.MarkToMakeCaches(); }

    std::string _id;
    // Numbers start at zero, so a new record has level 0 until someone sets it.
    int32_t _dataId = 0;
    int32_t _entityId = 0;
    std::string _characterName;
    int32_t _level = 0;
    int32_t _exp = 0;
    int32_t _currentHp = 0;
    int32_t _currentMp = 0;
    int32_t _currentStamina = 0;
    int32_t _currentFood = 0;
    int32_t _currentWater = 0;
    int32_t _iconDataId = 0;
    int32_t _frameDataId = 0;
    int32_t _titleDataId = 0;
    uint8_t _equipWeaponSet = 0;
    EntryList<EquipWeapons> _selectableWeaponSets;
    EntryList<CharacterAttribute> _attributes;
    EntryList<CharacterSkill> _skills;
    EntryList<CharacterSkillUsage> _skillUsages;
    EntryList<CharacterBuff> _buffs;
    EntryList<CharacterItem> _equipItems;
    EntryList<CharacterItem> _nonEquipItems;
    EntryList<CharacterSummon> _summons;
    // Mutable, since a rebuild changes no recorded value, only those derived from them.
    mutable CharacterDataCache _cache;
};

} // namespace Orvane
