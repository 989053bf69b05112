#pragma once

#include "world/areas/GameSpawnArea.h"

namespace Orvane {

/// Keeps monsters alive in its area.
class MonsterSpawnArea : public GameSpawnArea<BaseMonsterCharacterEntity> {
public:
    /// The older name of `prefab`.
    BaseMonsterCharacterEntity* monsterCharacterEntity = nullptr;

    static void Describe(TypeBuilder<MonsterSpawnArea>& builder);

    LayerMask GroundLayerMask() const override;

protected:
    void OnCreate() override;
    void RegisterWithGame(BaseMonsterCharacterEntity& original) const override;
    BaseMonsterCharacterEntity* SpawnInternal(BaseMonsterCharacterEntity& original, int32_t level) override;
};

} // namespace Orvane
