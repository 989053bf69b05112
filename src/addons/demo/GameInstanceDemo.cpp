/*
 * Puts a logging function on each of two GameInstance hooks.
 */
#include "addons/demo/DevExtDemo.h"
#include "core/DevExtUtils.h"
#include "gamedata/GameInstance.h"

namespace Orvane::DevExtDemo {
namespace {

void DevExtAwake(GameInstance& game) {
    Log::Info("DevExt", "GameInstance - Awake");
}

void DevExtLoadedGameData(GameInstance& game) {
    Log::Info("DevExt", "GameInstance - LoadedGameData");
}

} // namespace

void ExtendGameInstance() {
    // The call names the hook but no class; the function's GameInstance& parameter is what tells
    // whose hook it is.
    DevExtUtils::AddInstanceMethod("Awake", DevExtAwake);
    DevExtUtils::AddInstanceMethod("LoadedGameData", DevExtLoadedGameData);
}

} // namespace Orvane::DevExtDemo
