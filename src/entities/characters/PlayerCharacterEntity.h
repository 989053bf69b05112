#pragma once

#include "entities/characters/BasePlayerCharacterEntity.h"

namespace Orvane {

/// A player's character in a 3D game. Its template also needs a movement component.
class PlayerCharacterEntity : public BasePlayerCharacterEntity {
public:
    /// Lets the sample add-on log each of its events, one in every frame among them.
    bool writeAddonLog = false;

    static void Describe(TypeBuilder<PlayerCharacterEntity>& type) {
        type.Base<BasePlayerCharacterEntity>();
        type.Field("writeAddonLog", &PlayerCharacterEntity::writeAddonLog);
    }

protected:
    void InitialRequiredComponents() override {
        BasePlayerCharacterEntity::InitialRequiredComponents();
        WarnIfWithoutMovement();
    }
};

} // namespace Orvane
