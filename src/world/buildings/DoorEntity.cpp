/*
 * Using a closed door starts a request to open it, while an open one is closed by a direct server
 * call that carries no password.
 */
#include "world/buildings/DoorEntity.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "world/buildings/PlayerCharacterBuildingComponent.h"

namespace Orvane {

void DoorEntity::OnActivate() {
    if (!IsOpen())
        RequestOpening(&PlayerCharacterBuildingComponent::CallServerOpenDoor);
    else if (BasePlayerCharacterEntity* player = GameInstance::PlayingCharacterEntity())
        player->Building()->CallServerCloseDoor(ObjectId());
}

} // namespace Orvane
