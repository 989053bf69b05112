/*
 * Maps the game's records to named keys, with the same function serving both saving and loading.
 * Each function passes its fields to SerializationInfo by reference, and IsReading guards steps
 * that belong to loading, such as calling setters. Records with accessors go through Properties,
 * which copies a value out, transfers it and sets it back. The two builders at the end gather the
 * functions into a selector for the character file and one for the record files. The key strings
 * are what ties the code to existing files, so renaming one cuts it off from them.
 */
#include "host/saves/Surrogates.h"

#include "core/DevExtUtils.h"
#include "core/GenericUtils.h"
#include "host/saves/SaveRecords.h"
#include "records/PlayerCharacterData.h"
#include "world/buildings/LockPasswords.h"

namespace Orvane {
namespace {

// The static length() of the type decides how many axes are stored: a Vector2 gives x and y, a
// Vector4 all four. AXES[i] has to stay the name of vector[i].
template <class Vector>
void TransferVector(Vector& vector, SerializationInfo& info) {
    static constexpr const char* AXES[] = {"x", "y", "z", "w"};
    for (int axis = 0; axis < Vector::length(); ++axis)
        info.Required(AXES[axis], vector[axis]);
}

void TransferQuaternion(Quaternion& rotation, SerializationInfo& info) {
    Engine::Vector4 parts(rotation.x, rotation.y, rotation.z, rotation.w);
    TransferVector(parts, info);
    // The constructor takes w first, while the parts lie in x, y, z, w order, so handing them over
    // in that order would give another rotation.
    rotation = Quaternion(parts.w, parts.x, parts.y, parts.z);
}

void TransferColor(Color& color, SerializationInfo& info) {
    info.Required("r", color.r);
    info.Required("g", color.g);
    info.Required("b", color.b);
    info.Required("a", color.a);
}

template <class Entry>
void TransferAmount(Entry& entry, SerializationInfo& info) {
    info.Required("dataId", entry.dataId);
    info.Required("amount", entry.amount);
}

void TransferSkill(CharacterSkill& skill, SerializationInfo& info) {
    info.Required("dataId", skill.dataId);
    info.Required("level", skill.level);
}

void TransferSkillUsage(CharacterSkillUsage& usage, SerializationInfo& info) {
    info.Required("type", usage.type);
    info.Required("dataId", usage.dataId);
    info.Required("coolDownRemainsDuration", usage.coolDownRemainsDuration);
}

void TransferBuff(CharacterBuff& buff, SerializationInfo& info) {
    // The test goes by presence: a buff whose entry lacks an id gets a fresh one, while an id that
    // is present is kept even if empty.
    if (!info.Tolerant("id", buff.id))
        buff.id = GenericUtils::GetUniqueId();
    info.Required("type", buff.type);
    info.Required("dataId", buff.dataId);
    info.Required("level", buff.level);
    info.Required("buffRemainsDuration", buff.buffRemainsDuration);
}

void TransferHotkey(CharacterHotkey& hotkey, SerializationInfo& info) {
    info.Required("hotkeyId", hotkey.hotkeyId);
    info.Required("type", hotkey.type);
    info.Tolerant("relateId", hotkey.relateId);
}

// The flag keeps equipSlotIndex out of storage entries: CharacterItem is registered with true, and
// TransferStorageItem passes false. Any other key added here enters both kinds of entry.
template <bool WITH_SLOT_INDEX>
void TransferItem(CharacterItem& item, SerializationInfo& info) {
    info.Tolerant("id", item.id);
    // Tests the text and not the result of Tolerant, so a missing id and a stored empty one both
    // get a new id. On saving, an empty id is written as it stands.
    if (info.IsReading() && item.id.empty())
        item.id = GenericUtils::GetUniqueId();
    info.Required("dataId", item.dataId);
    info.Required("level", item.level);
    info.Required("amount", item.amount);
    if (WITH_SLOT_INDEX)
        info.Required("equipSlotIndex", item.equipSlotIndex);
    info.Required("durability", item.durability);
    info.Required("exp", item.exp);
    info.Required("lockRemainsDuration", item.lockRemainsDuration);
    info.Tolerant("expireTime", item.expireTime);
    info.Tolerant("randomSeed", item.randomSeed);
    info.Required("ammo", item.ammo);
    info.Required("sockets", item.sockets);
}

void TransferWeapons(EquipWeapons& weapons, SerializationInfo& info) {
    info.Required("rightHand", weapons.rightHand);
    info.Required("leftHand", weapons.leftHand);
    // Runs after both hands are filled, so it sees the pair as loaded; saving leaves the weapons
    // untouched.
    if (info.IsReading())
        weapons.Validate();
}

void TransferQuest(CharacterQuest& quest, SerializationInfo& info) {
    info.Required("dataId", quest.dataId);
    info.Required("isComplete", quest.isComplete);
    info.Tolerant("isTracking", quest.isTracking);
    info.Required("killedMonsters", quest.killedMonsters);
    info.Tolerant("completedTasks", quest.completedTasks);
}

void TransferSummon(CharacterSummon& summon, SerializationInfo& info) {
    // On saving, the value comes from an accessor such as Level() and the stored field is not
    // touched; on loading, the field itself is filled. Both arms of the choice are int32_t
    // lvalues, so Required gets a reference to one of them and not to a temporary.
    const auto live = [&](std::string_view key, int32_t& stored, int32_t current) {
        info.Required(key, info.IsReading() ? stored : current);
    };
    info.Required("type", summon.type);
    info.Required("dataId", summon.dataId);
    info.Required("summonRemainsDuration", summon.summonRemainsDuration);
    live("level", summon.level, summon.Level());
    live("exp", summon.exp, summon.Exp());
    live("currentHp", summon.currentHp, summon.CurrentHp());
    live("currentMp", summon.currentMp, summon.CurrentMp());
}

void TransferStorageItem(StorageCharacterItem& entry, SerializationInfo& info) {
    info.Required("storageType", entry.storageType);
    info.Required("storageId", entry.storageOwnerId);
    // TransferItem needs an object to work on, so an entry without an item gets a default one
    // first, on saving as well as on loading.
    if (!entry.characterItem)
        entry.characterItem = std::make_shared<CharacterItem>();
    // The item's keys lie beside storageType and storageId in the same entry, not in a nested one.
    TransferItem<false>(*entry.characterItem, info);
}

/// The keys of a record whose values lie behind accessors.
template <class Record>
struct Properties {
    Record& record;
    SerializationInfo& info;

    // Both get and set may be member functions or lambdas, since std::invoke takes either. The
    // value travels as a local copy because an accessor offers no field to fill; without the
    // IsReading test, saving would call the setter too.
    void Required(std::string_view key, auto get, auto set) const {
        auto value = std::invoke(get, record);
        info.Required(key, value);
        if (info.IsReading())
            std::invoke(set, record, std::move(value));
    }

    // On loading, the setter runs even when the key is absent. The copy starts from the getter, so
    // a value that Tolerant leaves alone goes back as it was. The result lets a caller make
    // further keys depend on this one.
    bool Tolerant(std::string_view key, auto get, auto set) const {
        auto value = std::invoke(get, record);
        const bool isPresent = info.Tolerant(key, value);
        if (info.IsReading())
            std::invoke(set, record, std::move(value));
        return isPresent;
    }

    // Works on a copied vector of shared pointers, so saving neither clones the entries nor
    // touches the list. On loading, the list is replaced through Assign after nulls are dropped:
    // a, null, b becomes a, b, and b moves from index 2 to 1.
    template <class Entry>
    void List(std::string_view key, EntryList<Entry>& list) const {
        std::vector<std::shared_ptr<Entry>> entries = list.Elements();
        info.List(key, entries);
        if (!info.IsReading())
            return;
        // No rule expects a list with a hole in it.
        std::erase(entries, nullptr);
        list.Assign(std::move(entries));
    }
};

void TransferBuilding(BuildingSaveData& building, SerializationInfo& info) {
    using Data = BuildingSaveData;
    const Properties<Data> keys{building, info};
    keys.Required("id", &Data::Id, &Data::SetId);
    keys.Required("parentId", &Data::ParentId, &Data::SetParentId);
    keys.Required("entityId", &Data::EntityId, &Data::SetEntityId);
    keys.Required("currentHp", &Data::CurrentHp, &Data::SetCurrentHp);
    keys.Required("remainsLifeTime", &Data::RemainsLifeTime, &Data::SetRemainsLifeTime);
    keys.Required("position", &Data::Position, &Data::SetPosition);
    // The record keeps Euler angles and the file a quaternion, so each direction converts. Several
    // sets of angles can describe one rotation, so the loaded numbers may differ from the saved
    // ones while the building faces the same way.
    keys.Required(
        "rotation", [](const Data& data) { return Math::Euler(data.Rotation()); },
        [](Data& data, Quaternion rotation) { data.SetRotation(Math::ToEuler(rotation)); });
    keys.Required("isLocked", &Data::IsLocked, &Data::SetIsLocked);
    // On loading, a value that IsProtected accepts is kept and any other goes through Protect.
    // Without the test, a value already protected would be passed through Protect a second time.
    // Saving writes the record's value as it stands.
    keys.Required("lockPassword", &Data::LockPassword, [](Data& data, const std::string& stored) {
        data.SetLockPassword(LockPasswords::IsProtected(stored) ? stored : LockPasswords::Protect(stored));
    });
    keys.Required("creatorId", &Data::CreatorId, &Data::SetCreatorId);
    keys.Required("creatorName", &Data::CreatorName, &Data::SetCreatorName);
    keys.Required("extraData", &Data::ExtraData, &Data::SetExtraData);
}

} // namespace

void PlayerCharacterSerializationSurrogate::Transfer(PlayerCharacterData& character, SerializationInfo& info) {
    using Data = PlayerCharacterData;
    const Properties<Data> keys{character, info};
    keys.Required("id", &Data::Id, &Data::SetId);
    keys.Required("dataId", &Data::DataId, &Data::SetDataId);
    keys.Required("entityId", &Data::EntityId, &Data::SetEntityId);
    keys.Tolerant("factionId", &Data::FactionId, &Data::SetFactionId);
    keys.Required("characterName", &Data::CharacterName, &Data::SetCharacterName);
    keys.Required("level", &Data::Level, &Data::SetLevel);
    keys.Required("exp", &Data::Exp, &Data::SetExp);
    keys.Required("currentHp", &Data::CurrentHp, &Data::SetCurrentHp);
    keys.Required("currentMp", &Data::CurrentMp, &Data::SetCurrentMp);
    keys.Required("currentStamina", &Data::CurrentStamina, &Data::SetCurrentStamina);
    keys.Required("currentFood", &Data::CurrentFood, &Data::SetCurrentFood);
    keys.Required("currentWater", &Data::CurrentWater, &Data::SetCurrentWater);
    // The sets are transferred only when equipWeaponSet is reported present, so loading an entry
    // without that key leaves the character's sets as they were.
    if (keys.Tolerant("equipWeaponSet", &Data::EquipWeaponSet, &Data::SetEquipWeaponSet))
        keys.List("selectableWeaponSets", character.SelectableWeaponSets());
    keys.List("attributes", character.Attributes());
    keys.List("skills", character.Skills());
    keys.List("skillUsages", character.SkillUsages());
    keys.List("buffs", character.Buffs());
    keys.List("equipItems", character.EquipItems());
    keys.List("nonEquipItems", character.NonEquipItems());
    keys.List("summons", character.Summons());
    keys.Required("statPoint", &Data::StatPoint, &Data::SetStatPoint);
    keys.Required("skillPoint", &Data::SkillPoint, &Data::SetSkillPoint);
    keys.Required("gold", &Data::Gold, &Data::SetGold);
    // The two keys go together, led by userGold: without it, userCash is not looked for.
    if (keys.Tolerant("userGold", &Data::UserGold, &Data::SetUserGold))
        keys.Tolerant("userCash", &Data::UserCash, &Data::SetUserCash);
    keys.Required("currentMapName", &Data::CurrentMapName, &Data::SetCurrentMapName);
    keys.Required("currentPosition", &Data::CurrentPosition, &Data::SetCurrentPosition);
    keys.Tolerant("currentRotation", &Data::CurrentRotation, &Data::SetCurrentRotation);
    keys.Required("respawnMapName", &Data::RespawnMapName, &Data::SetRespawnMapName);
    keys.Required("respawnPosition", &Data::RespawnPosition, &Data::SetRespawnPosition);
    keys.Tolerant("mountDataId", &Data::MountDataId, &Data::SetMountDataId);
    keys.Tolerant("iconDataId", &Data::IconDataId, &Data::SetIconDataId);
    keys.Tolerant("frameDataId", &Data::FrameDataId, &Data::SetFrameDataId);
    keys.Tolerant("titleDataId", &Data::TitleDataId, &Data::SetTitleDataId);
    keys.Tolerant("lastDeadTime", &Data::LastDeadTime, &Data::SetLastDeadTime);
    keys.Required("lastUpdate", &Data::LastUpdate, &Data::SetLastUpdate);
    keys.List("hotkeys", character.Hotkeys());
    keys.List("quests", character.Quests());
    // A loaded null becomes an empty EquipWeapons, so the setter gets an object either way. On
    // saving only the getter runs, and its pointer is handed on unchanged.
    keys.Required("equipWeapons", &Data::GetEquipWeapons, [](Data& data, EquipWeaponsPtr weapons) {
        data.SetEquipWeapons(weapons ? std::move(weapons) : std::make_shared<EquipWeapons>());
    });
    keys.List("currencies", character.Currencies());

    // The hooks are called on an instance while Transfer is static, hence the local object. They
    // come last, so on loading they find the character already filled from the keys above.
    PlayerCharacterSerializationSurrogate surrogate;
    DevExtUtils::InvokeInstanceDevExtMethods(&surrogate, info.IsReading() ? "SetObjectData" : "GetObjectData",
                                             character, info);
}

void SurrogateSelectorExtension::AddAllValueTypeSurrogate(SurrogateSelector& selector) {
    selector.AddSurrogate("Color", TransferColor).isValueType = true;
    selector.AddSurrogate("Quaternion", TransferQuaternion).isValueType = true;
    selector.AddSurrogate("Vector2Int", TransferVector<Engine::Vector2Int>).isValueType = true;
    selector.AddSurrogate("Vector2", TransferVector<Vector2>).isValueType = true;
    selector.AddSurrogate("Vector3Int", TransferVector<Engine::Vector3Int>).isValueType = true;
    selector.AddSurrogate("Vector3", TransferVector<Vector3>).isValueType = true;
    selector.AddSurrogate("Vector4", TransferVector<Engine::Vector4>).isValueType = true;
}

void PlayerCharacterDataExtensions::AddAllCharacterRelatesDataSurrogate(SurrogateSelector& selector) {
    selector.AddSurrogate("PlayerCharacterData", PlayerCharacterSerializationSurrogate::Transfer);
    selector.AddSurrogate("CharacterAttribute", TransferAmount<CharacterAttribute>);
    selector.AddSurrogate("CharacterBuff", TransferBuff);
    selector.AddSurrogate("CharacterHotkey", TransferHotkey);
    selector.AddSurrogate("CharacterItem", TransferItem<true>);
    selector.AddSurrogate("CharacterQuest", TransferQuest);
    selector.AddSurrogate("CharacterCurrency", TransferAmount<CharacterCurrency>);
    selector.AddSurrogate("CharacterSkill", TransferSkill);
    selector.AddSurrogate("CharacterSkillUsage", TransferSkillUsage);
    selector.AddSurrogate("CharacterSummon", TransferSummon);
    selector.AddSurrogate("EquipWeapons", TransferWeapons);
    // Comes after the built-in entries, so an add-on receives a selector that already holds them.
    DevExtUtils::InvokeStaticDevExtMethods("PlayerCharacterDataExtensions", "AddAllCharacterRelatesDataSurrogate",
                                           selector);
}

SurrogateSelector CharacterFileSurrogates() {
    SurrogateSelector selector;
    SurrogateSelectorExtension::AddAllValueTypeSurrogate(selector);
    AddAllCharacterRelatesDataSurrogate(selector);
    return selector;
}

// CharacterItem has no entry of its own here, because TransferStorageItem transfers the item's
// keys itself. Unlike the character's selector, this one is not passed to add-ons.
SurrogateSelector RecordFileSurrogates() {
    SurrogateSelector selector;
    SurrogateSelectorExtension::AddAllValueTypeSurrogate(selector);
    selector.AddSurrogate("CharacterBuff", TransferBuff);
    // The lambda's auto parameters leave no type to deduce, so the record type is named
    // explicitly, as it is for StorageSaveData and WorldSaveData below.
    selector.AddSurrogate<SummonBuffsSaveData>(
        "SummonBuffsSaveData", [](auto& data, auto& info) { info.List("summonBuffs", data.summonBuffs); });
    selector.AddSurrogate("StorageCharacterItem", TransferStorageItem);
    selector.AddSurrogate<StorageSaveData>(
        "StorageSaveData", [](auto& data, auto& info) { info.List("storageItems", data.storageItems); });
    selector.AddSurrogate("BuildingSaveData", TransferBuilding);
    selector.AddSurrogate<WorldSaveData>("WorldSaveData",
                                         [](auto& data, auto& info) { info.List("buildings", data.buildings); });
    return selector;
}

} // namespace Orvane
