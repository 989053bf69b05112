#pragma once

#include "entities/characters/BaseMonsterCharacterEntity.h"

namespace Orvane {

/// A monster in a 2D game. Its template also needs a movement component.
class MonsterCharacterEntity2D : public BaseMonsterCharacterEntity {
protected:
    void InitialRequiredComponents() override {
        BaseMonsterCharacterEntity::InitialRequiredComponents();
        WarnIfWithoutMovement();
    }
};

} // namespace Orvane
