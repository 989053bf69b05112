#pragma once

#include "entities/characters/BasePlayerCharacterEntity.h"

namespace Orvane {

/// A player's character in a 3D game. Its template also needs a movement component.
class PlayerCharacterEntity : public BasePlayerCharacterEntity {
protected:
    void InitialRequiredComponents() override {
        BasePlayerCharacterEntity::InitialRequiredComponents();
        WarnIfWithoutMovement();
    }
};

} // namespace Orvane
