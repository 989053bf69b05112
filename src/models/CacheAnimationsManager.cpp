/*
 * Holds one map of shared animation tables, keyed by model id and table type.
 */
#include "models/CacheAnimationsManager.h"

#include <typeindex>

namespace Orvane::CacheAnimationsManager {
namespace {

std::map<std::pair<int, std::type_index>, std::shared_ptr<const ICacheAnimations>> cacheAnims;

} // namespace

std::shared_ptr<const ICacheAnimations>& Slot(int id, const std::type_info& kind) {
    // A missing key is inserted with a null pointer, so the caller gets a slot to fill.
    return cacheAnims[{id, kind}];
}

void Clear() {
    cacheAnims.clear();
}

} // namespace Orvane::CacheAnimationsManager
