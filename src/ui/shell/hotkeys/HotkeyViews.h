#pragma once

#include "ui/shell/hotkeys/IHotkeyViews.h"

namespace Orvane {

/// The hotkey slots' views, as the character screens draw skills and items.
class HotkeyViews final : public IHotkeyViews {
public:
    /// Makes it the current one for the rest of the process.
    static void Install();

    void ShowSkill(UICharacterHotkey& slot, const UICharacterHotkey::AssignedSkill* skill) override;
    void ShowItem(UICharacterHotkey& slot, const ItemLocation* item) override;
    bool IsShowingAssignment(const UICharacterHotkey& slot) const override;
    std::optional<HotkeyDragContent> DraggedContent(SceneObject& dragged) const override;
    int FillAssigner(UICharacterHotkeyAssigner& assigner) override;
    void ClearAssigner(UICharacterHotkeyAssigner& assigner) override;
    void DeselectAssigner(UICharacterHotkeyAssigner& assigner) override;
};

} // namespace Orvane
