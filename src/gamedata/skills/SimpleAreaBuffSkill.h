#pragma once

#include "gamedata/skills/BaseAreaSkill.h"

namespace Orvane {

class AreaBuffEntity;

/// Places an area that buffs the user's allies, or everyone, who stand in it.
class SimpleAreaBuffSkill : public BaseAreaSkill {
public:
    AreaBuffEntity* areaBuffEntity = nullptr;
    Buff buff;
    bool applyBuffToEveryone = false;
    bool isWarpToAimPosition = false;

    static void Describe(TypeBuilder<SimpleAreaBuffSkill>& type);

    bool IsBuff() const override { return true; }
    const Buff& GetBuff() const override { return buff; }
    void PrepareRelatesData() override;

protected:
    void ApplyAt(BaseCharacterEntity& skillUser, const DamageLaunch& use, Vector3 point) override;
};

} // namespace Orvane
