#pragma once

#include "combat/ticks/CharacterRecoveryData.h"
#include "entities/BaseGameEntityComponent.h"
#include "entities/characters/BaseCharacterEntity.h"

namespace Orvane {

/// On the server, applies the gameplay rule's natural regeneration and decay to its character, once in each period.
class CharacterRecoveryComponent : public BaseGameEntityComponent<BaseCharacterEntity> {
public:
    void EntityStart() override;
    void EntityUpdate() override;

private:
    void Recover();

    float _updatingTime = 0;
    std::optional<CharacterRecoveryData> _recoveryData;
};

} // namespace Orvane
