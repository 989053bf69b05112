#pragma once

#include "entities/BaseGameEntityComponent.h"
#include "entities/characters/BasePlayerCharacterEntity.h"

namespace Orvane {

/// On the server, about once a second: counts down the locks in a player's bag, and removes whatever has expired from
/// the bag, the body and the hands.
class PlayerCharacterItemLockAndExpireComponent : public BaseGameEntityComponent<BasePlayerCharacterEntity> {
public:
    static constexpr float ITEM_UPDATE_DURATION = 1;

    void EntityUpdate() override;

private:
    void UpdateBag(int64_t now, float seconds);
    void RemoveExpiredEquipment(int64_t now);

    float _updatingTime = 0;
};

} // namespace Orvane
