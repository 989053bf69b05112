#pragma once

#include "engine/net/wire/WireRecord.h"
#include "gamedata/Forward.h"

namespace Orvane {

/// An item that a player has bought or won.
struct RewardedItem : Engine::WireRecord<RewardedItem> {
    /// Null on a peer that does not know it.
    BaseItem* item = nullptr;
    int32_t level = 0;
    int32_t amount = 0;
    int32_t randomSeed = 0;

    /// 0 without an item.
    int32_t ItemDataId() const;
    void SetItemByDataId(int32_t dataId);

    void Transfer(auto& wire) {
        int32_t dataId = ItemDataId();
        wire.Values(dataId, level, amount, randomSeed);
        if constexpr (Engine::IS_READING<decltype(wire)>)
            SetItemByDataId(dataId);
    }
};

} // namespace Orvane
