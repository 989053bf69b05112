#pragma once

#include "core/localization/UITextKeys.h"
#include "engine/net/wire/WireRecord.h"
#include "gamedata/Reward.h"
#include "gamedata/Storage.h"

namespace Orvane {

/// A notice to show the player.
struct GameMessage : Engine::WireRecord<GameMessage> {
    UITextKeys message = UITextKeys::NONE;

    void Transfer(auto& wire) { wire.Packed(message); }
};

/// Experience or gold that the player has been given.
struct RewardNotice : Engine::WireRecord<RewardNotice> {
    RewardGivenType givenType = RewardGivenType::None;
    int32_t amount = 0;

    void Transfer(auto& wire) { wire.Values(givenType, amount); }
};

/// An item or a currency that the player has been given.
struct DataRewardNotice : Engine::WireRecord<DataRewardNotice> {
    RewardGivenType givenType = RewardGivenType::None;
    int32_t dataId = 0;
    int32_t amount = 0;

    void Transfer(auto& wire) { wire.Values(givenType, dataId, amount); }
};

/// The storage that the server has opened for the player. Its items follow in a message of their own.
struct StorageOpenedNotice : Engine::WireRecord<StorageOpenedNotice> {
    StorageType storageType = StorageType::None;
    std::string storageOwnerId;
    /// The building that it is in, or 0.
    uint32_t objectId = 0;
    int32_t weightLimit = 0;
    int32_t slotLimit = 0;

    void Transfer(auto& wire) { wire.Values(storageType, storageOwnerId, objectId, weightLimit, slotLimit); }
};

/// The server's current map. What add-ons have to say about it follows in the same message.
struct UpdateMapInfoMessage : Engine::WireRecord<UpdateMapInfoMessage> {
    std::string mapId;

    void Transfer(auto& wire) { wire.String(mapId); }
};

/// The server's day-and-night clock.
struct UpdateTimeOfDayMessage : Engine::WireRecord<UpdateTimeOfDayMessage> {
    /// In hours, from 0 up to 24.
    float timeOfDay = 0;

    void Transfer(auto& wire) { wire.Float(timeOfDay); }
};

} // namespace Orvane
