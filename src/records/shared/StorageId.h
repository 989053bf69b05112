#pragma once

#include "gamedata/Storage.h"

#include <functional>
#include <string>

namespace Orvane {

/// Names a storage. A default one names none.
struct StorageId {
    StorageType storageType = StorageType::None;
    /// A user's id, a guild's id as text, or a building's id.
    std::string storageOwnerId;

    /// "2_12" for the storage of guild 12.
    std::string GetId() const;
    bool operator==(const StorageId&) const = default;
};

/// Names one slot of a storage. A default one names none.
struct StorageItemId {
    StorageType storageType = StorageType::None;
    std::string storageOwnerId;
    int32_t indexOfData = -1;

    /// "2_12_0" for the first slot of that storage.
    std::string GetId() const;
    bool operator==(const StorageItemId&) const = default;
};

} // namespace Orvane

template <>
struct std::hash<Orvane::StorageId> {
    size_t operator()(const Orvane::StorageId& id) const { return std::hash<std::string>()(id.GetId()); }
};

template <>
struct std::hash<Orvane::StorageItemId> {
    size_t operator()(const Orvane::StorageItemId& id) const { return std::hash<std::string>()(id.GetId()); }
};
