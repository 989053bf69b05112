#pragma once

#include "gamedata/Storage.h"
#include "records/entries/CharacterItem.h"

namespace Orvane {

/// One entry of a storage, together with the storage that it is in.
struct StorageCharacterItem : Engine::WireRecord<StorageCharacterItem> {
    StorageType storageType = StorageType::None;
    std::string storageOwnerId;
    CharacterItemPtr characterItem;

    static const StorageCharacterItem Empty;

    void Transfer(auto& wire) {
        wire.Byte(storageType);
        wire.String(storageOwnerId);
        wire.Record(characterItem);
    }
};

inline const StorageCharacterItem StorageCharacterItem::Empty;

} // namespace Orvane
