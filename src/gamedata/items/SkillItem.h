#pragma once

#include "gamedata/items/BaseUsableItem.h"

namespace Orvane {

/// An item, such as a scroll, that casts a skill which its user need not know.
class SkillItem : public BaseUsableItem, public ISkillItem {
public:
    BaseSkill* usingSkill = nullptr;
    int32_t usingSkillLevel = 0;

    static void Describe(TypeBuilder<SkillItem>& type);

    ItemType GetItemType() const override { return ItemType::Skill; }
    BaseSkill* UsingSkill() const override { return usingSkill; }
    int32_t UsingSkillLevel() const override { return usingSkillLevel; }
    /// The skill action takes the unit.
    void UseItem(BaseCharacterEntity& character, int itemIndex, const CharacterItemPtr& characterItem) override {}
    bool HasCustomAimControls() const override;
    AimPosition UpdateAimControls(Vector2 aimAxes, int level) override;
    void FinishAimControls(bool isCancel) override;
    bool IsChanneledAbility() const override;
    void PrepareRelatesData() override;
};

} // namespace Orvane
