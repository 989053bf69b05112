#pragma once

#include "gamedata/Forward.h"

namespace Orvane {

class CharacterSummon;

/// Lets an add-on have summons of its own kind.
class ICustomSummonManager {
public:
    virtual ~ICustomSummonManager() = default;

    virtual BaseMonsterCharacterEntity* GetPrefab(int32_t dataId) = 0;
    virtual void UnSummon(CharacterSummon& characterSummon) = 0;
    virtual void Update(CharacterSummon& characterSummon, float deltaTime) = 0;
};

} // namespace Orvane
