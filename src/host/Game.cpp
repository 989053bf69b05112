/*
 * Registers and resets the simulation by calling one function for each module. Registration climbs
 * from the core to the host; after the world, the reset goes back down from the host to the core
 * and ends with the engine, on which the modules rest.
 */
#include "host/Game.h"

#include "combat/CombatTypes.h"
#include "core/CoreTypes.h"
#include "core/Vocabulary.h"
#include "engine/EngineTypes.h"
#include "entities/EntitiesTypes.h"
#include "gamedata/GameDataTypes.h"
#include "host/HostTypes.h"
#include "models/ModelsTypes.h"
#include "network/NetworkTypes.h"
#include "records/RecordsTypes.h"
#include "world/WorldTypes.h"

namespace Orvane {

void RegisterGameTypes() {
    RegisterCoreTypes();
    RegisterGameDataTypes();
    RegisterModelsTypes();
    RegisterEntitiesTypes();
    RegisterCombatTypes();
    RegisterNetworkTypes();
    RegisterWorldTypes();
    RegisterHostTypes();
}

void ResetGame() {
    // The world goes first, while its destroy hooks can still use everything else.
    World::Reset();
    ResetHost();
    ResetNetwork();
    ResetEntities();
    ResetModels();
    ResetRecords();
    ResetGameData();
    ResetCore();
    Engine::ResetEngine();
}

} // namespace Orvane
