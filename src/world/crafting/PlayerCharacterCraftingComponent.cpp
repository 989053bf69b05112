/*
 * Drives a character's own queue with the same rules as a station, on the server only.
 */
#include "world/crafting/PlayerCharacterCraftingComponent.h"

#include "entities/characters/BasePlayerCharacterEntity.h"

namespace Orvane {

void PlayerCharacterCraftingComponent::Describe(TypeBuilder<PlayerCharacterCraftingComponent>& type) {
    type.Field("maxQueueSize", &PlayerCharacterCraftingComponent::maxQueueSize);
}

// Death empties the queue, because UpdateQueue clears a source that cannot craft.
bool PlayerCharacterCraftingComponent::CanCraft() const {
    return !Entity()->IsDead();
}

void PlayerCharacterCraftingComponent::EntityUpdate() {
    if (IsServer())
        UpdateQueue(*this);
}

} // namespace Orvane
