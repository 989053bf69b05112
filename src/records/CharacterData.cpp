/*
 * Connects the writes to a character's record with its cache, so that derived values are rebuilt
 * at the next GetCaches and not at each write.
 */
#include "records/CharacterData.h"

namespace Orvane {

CharacterData::CharacterData() {
    // _skillUsages is not among these, so a change to a cooldown costs no rebuild.
    for (auto* changed :
         {&_selectableWeaponSets.onOperation, &_attributes.onOperation, &_skills.onOperation, &_buffs.onOperation,
          &_equipItems.onOperation, &_nonEquipItems.onOperation, &_summons.onOperation})
        changed->Add([this] { OnListChanged(); });
}

void CharacterData::SetDataId(int32_t value) {
    _dataId = value;
    _cache.MarkToMakeCaches();
}

void CharacterData::SetEntityId(int32_t value) {
    _entityId = value;
    _cache.MarkToMakeCaches();
}

void CharacterData::SetLevel(int32_t value) {
    _level = value;
    _cache.MarkToMakeCaches();
}

void CharacterData::SetEquipWeaponSet(uint8_t value) {
    _equipWeaponSet = value;
    _cache.MarkToMakeCaches();
}

} // namespace Orvane
