/*
 * Registers the fields of the tool's curve and finds the GameInstance among the components beside
 * it, anew at each call, with nothing cached.
 */
#include "gamedata/tools/GameInstanceTools.h"

#include "gamedata/GameInstance.h"

namespace Orvane {

void GameInstanceTools::Describe(TypeBuilder<GameInstanceTools>& type) {
    type.Field("maxLevel", &GameInstanceTools::maxLevel);
    type.Field("expCalculator", &GameInstanceTools::expCalculator);
    type.Field("calculateExp", &GameInstanceTools::calculateExp);
}

GameInstance* GameInstanceTools::CacheGameInstance() const {
    return GetComponent<GameInstance>();
}

} // namespace Orvane
