#pragma once

#include "entities/characters/BaseMonsterCharacterEntity.h"

namespace Orvane {

/// A monster in a 3D game. Its template also needs a movement component.
class MonsterCharacterEntity : public BaseMonsterCharacterEntity {
public:
    /// Has the sample add-on log the events of this monster.
    bool writeAddonLog = false;

    static void Describe(TypeBuilder<MonsterCharacterEntity>& type) {
        type.Base<BaseMonsterCharacterEntity>();
        type.Field("writeAddonLog", &MonsterCharacterEntity::writeAddonLog);
    }

protected:
    void InitialRequiredComponents() override {
        BaseMonsterCharacterEntity::InitialRequiredComponents();
        WarnIfWithoutMovement();
    }
};

} // namespace Orvane
