#pragma once

#include "entities/BaseGameEntityComponent.h"
#include "entities/characters/BaseMonsterCharacterEntity.h"

namespace Orvane {

/// The base of what decides a monster's actions on the server.
class BaseMonsterActivityComponent : public BaseGameEntityComponent<BaseMonsterCharacterEntity> {
public:
    MonsterCharacter* CharacterDatabase() const { return Entity()->CharacterDatabase(); }
};

} // namespace Orvane
