/*
 * Keeps the four events in one shared struct and fills them lazily: every accessor goes through
 * InitializedHandlers, whose first call invokes the "Init" hooks before it returns.
 */
#include "gamedata/GameExtensionInstance.h"

#include "core/DevExtUtils.h"

namespace Orvane::GameExtensionInstance {
namespace {

struct Handlers {
    bool isInitialized = false;
    CharacterStatsDelegate onAdd;
    CharacterStatsAndNumberDelegate onMultiplyWithNumber;
    CharacterStatsDelegate onMultiply;
    RandomCharacterStatsDelegate onRandom;
};

Handlers handlers;

Handlers& InitializedHandlers() {
    // The flag is set before the hooks run. A hook that calls OnAddCharacterStats to subscribe
    // comes back here, finds it true and gets the event, instead of starting "Init" again without
    // end.
    if (!std::exchange(handlers.isInitialized, true))
        DevExtUtils::InvokeStaticDevExtMethods("GameExtensionInstance", "Init");
    return handlers;
}

} // namespace

CharacterStatsDelegate& OnAddCharacterStats() {
    return InitializedHandlers().onAdd;
}

CharacterStatsAndNumberDelegate& OnMultiplyCharacterStatsWithNumber() {
    return InitializedHandlers().onMultiplyWithNumber;
}

CharacterStatsDelegate& OnMultiplyCharacterStats() {
    return InitializedHandlers().onMultiply;
}

RandomCharacterStatsDelegate& OnRandomCharacterStats() {
    return InitializedHandlers().onRandom;
}

void Reset() {
    handlers = {};
}

} // namespace Orvane::GameExtensionInstance
