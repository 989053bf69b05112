/*
 * Waits for the derived database to register its data, then notifies the game instance if it still
 * exists.
 */
#include "gamedata/database/BaseGameDatabase.h"

#include "gamedata/GameInstance.h"

namespace Orvane {

Task<> BaseGameDatabase::LoadData(Ref<GameInstance> gameInstance) {
    co_await LoadDataImplement(gameInstance);
    if (gameInstance)
        gameInstance->LoadedGameData();
}

} // namespace Orvane
