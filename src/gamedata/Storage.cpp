/*
 * Names the two limits of a storage for TypeBuilder.
 */
#include "gamedata/Storage.h"

namespace Orvane {

void Storage::Describe(TypeBuilder<Storage>& type) {
    type.Field("weightLimit", &Storage::weightLimit);
    type.Field("slotLimit", &Storage::slotLimit);
}

} // namespace Orvane
