#pragma once

#include "gamedata/AimPosition.h"
#include "gamedata/Forward.h"

/// What using an item does, shared by the kinds of their own and the all-in-one Item.
namespace Orvane::ItemUse {

/// Takes one unit, if the character may use the entry.
bool Consume(BaseCharacterEntity& character, int itemIndex, const CharacterItem& entry);
/// False when nothing happened.
bool DrinkPotion(BaseCharacterEntity& character, int itemIndex, const CharacterItem& entry);
/// Any pet that is out returns to the bag first.
void SummonPet(BaseCharacterEntity& character, int itemIndex, const CharacterItem& entry);
void CallMount(BaseCharacterEntity& character, const CharacterItem& entry, VehicleEntity* mountEntity);

AimPosition UpdateBuildAim(Vector2 aimAxes, BuildingEntity* buildingEntity);
void FinishBuildAim(bool isCancel);

} // namespace Orvane::ItemUse
