/*
 * Carries the listing of boxes, the request to open one, and its result. The definition's id links
 * the three: it comes in `gachaIds`, goes out in `dataId`, and returns beside the rewards. Both
 * responses stop after the code on a refusal.
 */
#pragma once

#include "gamedata/loot/RewardedItem.h"
#include "gamedata/shop/Gacha.h"
#include "network/requests/CommonMessages.h"

namespace Orvane {

/// The user's cash, and the boxes on offer.
struct ResponseGachaInfoMessage : Engine::WireRecord<ResponseGachaInfoMessage> {
    UITextKeys message = UITextKeys::NONE;
    int32_t cash = 0;
    std::vector<int32_t> gachaIds;

    void Transfer(auto& wire) {
        if (TransferCode(wire, message)) {
            wire.Values(cash, gachaIds);
        }
    }
};

/// Opens a box once or several times.
struct RequestOpenGachaMessage : Engine::WireRecord<RequestOpenGachaMessage> {
    int32_t dataId = 0;
    // Travels as a mode, not as a number of openings, so this record holds no count.
    GachaOpenMode openMode = GachaOpenMode::Single;

    void Transfer(auto& wire) { wire.Values(dataId, openMode); }
};

/// What was won.
struct ResponseOpenGachaMessage : Engine::WireRecord<ResponseOpenGachaMessage> {
    UITextKeys message = UITextKeys::NONE;
    int32_t dataId = 0;
    std::vector<RewardedItem> rewardItems;

    void Transfer(auto& wire) {
        if (TransferCode(wire, message)) {
            wire.Values(dataId, rewardItems);
        }
    }
};

} // namespace Orvane
