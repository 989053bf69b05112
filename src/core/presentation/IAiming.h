#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

class BaseAreaSkill;
class BuildingEntity;
struct AimPosition;

/// The local player's controller, as the skills and items that must be aimed see it.
class IAiming {
public:
    /// Null without a local player.
    static inline Ref<IAiming> Current;

    virtual ~IAiming() = default;

    virtual AimPosition UpdateAreaSkillAim(Vector2 aimAxes, BaseAreaSkill& skill, int skillLevel) = 0;
    virtual void FinishAreaSkillAim(bool isCancel) = 0;
    virtual AimPosition UpdateBuildAim(Vector2 aimAxes, BuildingEntity* buildingTemplate) = 0;
    virtual void FinishBuildAim(bool isCancel) = 0;
};

} // namespace Orvane
