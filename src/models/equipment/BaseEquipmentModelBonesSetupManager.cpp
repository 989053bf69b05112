/*
 * Tells the bone setups whether to run; without a game instance the answer is yes.
 */
#include "models/equipment/BaseEquipmentModelBonesSetupManager.h"

#include "gamedata/GameInstance.h"

namespace Orvane {

bool BaseEquipmentModelBonesSetupManager::GameHasBones() {
    const GameInstance* game = GameInstance::Singleton();
    return !game || !game->Is2D();
}

} // namespace Orvane
