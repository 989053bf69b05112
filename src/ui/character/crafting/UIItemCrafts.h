#pragma once

#include "ui/character/crafting/UIItemCraft.h"
#include "ui/shell/lists/UIListPanel.h"

namespace Orvane {

/// The recipes of a workbench, or of the playing character's crafting skills.
class UIItemCrafts : public UIListPanel<UIItemCraft, UIItemCraftSelectionManager> {
public:
    CrafterType GetCrafterType() const { return _crafterType; }
    BaseGameEntity* TargetEntity() const { return _targetEntity; }

    using UIListPanel::Show;
    /// For an NPC, and for a workbench that is gone, the entries stay as they were.
    void Show(CrafterType crafterType, BaseGameEntity* targetEntity);
    virtual void UpdateData(std::span<const ItemCraft> itemCrafts);

protected:
    void FillDialog(UIItemCraft& dialog, UIItemCraft& ui) override;

private:
    CrafterType _crafterType = CrafterType::Character;
    Ref<BaseGameEntity> _targetEntity;
};

} // namespace Orvane
