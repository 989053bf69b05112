#pragma once

#include "entities/characters/BasePlayerCharacterEntity.h"

namespace Orvane {

/// A player's character in a 2D game. Its template also needs a movement component.
class PlayerCharacterEntity2D : public BasePlayerCharacterEntity {
protected:
    void InitialRequiredComponents() override {
        BasePlayerCharacterEntity::InitialRequiredComponents();
        WarnIfWithoutMovement();
    }
};

} // namespace Orvane
