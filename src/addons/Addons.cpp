/*
 * Joins the sample add-ons to the game by calling their Extend functions in turn.
 */
#include "addons/Addons.h"

#include "addons/demo/DevExtDemo.h"

namespace Orvane {

void RegisterAddons() {
    DevExtDemo::ExtendGameInstance();
    DevExtDemo::ExtendCharacterStats();
    DevExtDemo::ExtendMonsters();
    DevExtDemo::ExtendLanManager();
    DevExtDemo::ExtendPlayers();
}

} // namespace Orvane
