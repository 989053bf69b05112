/*
 * Carries out the effects of using potions, pets and mounts, and relays building aim to the
 * current aiming object. Potions and pets go through Consume first and stop if it refuses, so
 * their effect comes only after a unit was taken. What they need from the entry is saved before
 * that step. Mounts make the same checks but take nothing.
 */
#include "gamedata/items/ItemUse.h"

#include "core/presentation/IAiming.h"
#include "entities/characters/BaseCharacterEntity.h"
#include "records/rules/ItemStacks.h"

namespace Orvane::ItemUse {

// The order matters: the decrease runs last, so a character who may not use items, or an entry at
// level 0, loses no unit.
bool Consume(BaseCharacterEntity& character, int itemIndex, const CharacterItem& entry) {
    return character.CanUseItem() && entry.level > 0 && DecreaseItemsByIndex(character, itemIndex, 1);
}

bool DrinkPotion(BaseCharacterEntity& character, int itemIndex, const CharacterItem& entry) {
    // Taking the last unit may free the entry.
    const int32_t dataId = entry.dataId;
    const int32_t level = entry.level;
    if (!Consume(character, itemIndex, entry))
        return false;
    FillEmptySlots(character);
    character.ApplyBuff(dataId, BuffType::PotionBuff, level, character.GetInfo(), nullptr);
    return true;
}

// The clone keeps the pet's data id, level and experience readable after the unit is taken, when
// `entry` may no longer be valid.
void SummonPet(BaseCharacterEntity& character, int itemIndex, const CharacterItem& entry) {
    const CharacterItemPtr petItem = entry.Clone();
    if (!Consume(character, itemIndex, entry))
        return;
    FillEmptySlots(character);

    EntryList<CharacterSummon>& summons = character.Summons();
    // Goes from the end so that a removal moves only entries already visited. The pointer is
    // fetched before RemoveAt, since the index no longer leads to that summon afterwards.
    for (int index = summons.Count() - 1; index >= 0; --index) {
        if (const CharacterSummonPtr summon = summons[index]; summon->type == SummonType::PetItem) {
            summons.RemoveAt(index);
            summon->UnSummon(character);
        }
    }
    const CharacterSummonPtr pet = CharacterSummon::Create(SummonType::PetItem, petItem->dataId);
    pet->Summon(character, petItem->level, 0, petItem->exp);
    summons.Add(pet);
}

// Takes no index because no unit leaves the bag.
void CallMount(BaseCharacterEntity& character, const CharacterItem& entry, VehicleEntity* mountEntity) {
    if (character.CanUseItem() && entry.level > 0)
        character.Mount(mountEntity);
}

// With no current aiming object, the result is a default AimPosition.
AimPosition UpdateBuildAim(Vector2 aimAxes, BuildingEntity* buildingEntity) {
    return IAiming::Current ? IAiming::Current->UpdateBuildAim(aimAxes, buildingEntity) : AimPosition();
}

void FinishBuildAim(bool isCancel) {
    if (IAiming::Current)
        IAiming::Current->FinishBuildAim(isCancel);
}

} // namespace Orvane::ItemUse
