/*
 * Joins each id's parts with underscores into the text that its std::hash is computed from.
 */
#include "records/shared/StorageId.h"

namespace Orvane {

std::string StorageId::GetId() const {
    return fmt::format("{}_{}", static_cast<int>(storageType), storageOwnerId);
}

std::string StorageItemId::GetId() const {
    return fmt::format("{}_{}_{}", static_cast<int>(storageType), storageOwnerId, indexOfData);
}

} // namespace Orvane
