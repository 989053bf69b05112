/*
 * Admits a character if no looters are named, if its id is among them, or once the lock duration
 * has passed on the unscaled clock.
 */
#include "world/loot/LootLock.h"

#include "gamedata/GameInstance.h"
#include "records/ICharacterData.h"

namespace Orvane {

LootLock LootLock::For(std::span<const std::string> looters) {
    return {{looters.begin(), looters.end()}, Time::UnscaledNow()};
}

bool LootLock::Admits(const ICharacterData& character) const {
    return looters.empty() || looters.contains(character.Id()) ||
           Time::UnscaledNow() - dropTime > GameInstance::Singleton()->itemLootLockDuration;
}

} // namespace Orvane
