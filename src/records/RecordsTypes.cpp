/*
 * Passes the reset on to the two managers that own the state.
 */
#include "records/RecordsTypes.h"

#include "records/caches/GuildInfoCacheManager.h"
#include "records/caches/ItemRandomBonusCache.h"

namespace Orvane {

void ResetRecords() {
    ItemRandomBonusCacheManager::Reset();
    GuildInfoCacheManager::Reset();
}

} // namespace Orvane
