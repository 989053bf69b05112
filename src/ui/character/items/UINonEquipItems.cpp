/*
 * Shows the playing character's unequipped items and refills the list on each change to them
 * between OnEnable and OnDisable.
 */
#include "ui/character/items/UINonEquipItems.h"

#include "entities/characters/BasePlayerCharacterEntity.h"

namespace Orvane {

void UINonEquipItems::UpdateData(ICharacterData* character) {
    inventoryType = InventoryType::NonEquipItems;
    // Without a character the list is filled from an empty span, which avoids reading through
    // null.
    UpdateData(character,
               character ? std::span(character->NonEquipItems().Elements()) : std::span<const CharacterItemPtr>());
}

void UINonEquipItems::UpdateOwningCharacterData() {
    if (IPlayerCharacterData* playing = GameSession::PlayingCharacter())
        UpdateData(playing);
}

void UINonEquipItems::OnEnable() {
    UICharacterItems::OnEnable();
    UpdateOwningCharacterData();
    // Remembered so that OnDisable unsubscribes from this same entity, even if another character
    // is being played by then.
    _watchedCharacter = GameSession::PlayingCharacterEntity();
    if (_watchedCharacter)
        _watchedCharacter->onNonEquipItemsOperation.Add(this, [this] { UpdateOwningCharacterData(); });
}

void UINonEquipItems::OnDisable() {
    UICharacterItems::OnDisable();
    if (BasePlayerCharacterEntity* watched = std::exchange(_watchedCharacter, nullptr))
        watched->onNonEquipItemsOperation.RemoveAll(this);
}

} // namespace Orvane
