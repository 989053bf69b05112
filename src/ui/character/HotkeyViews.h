#pragma once

#include "ui/shell/hotkeys/IHotkeyViews.h"

namespace Orvane {

/// The skill and item views of the hotkey bar and of its assignment dialog. Where the layout gives no template of its
/// own, these screens' own ones are used.
class CharacterHotkeyViews final : public IHotkeyViews {
public:
    void ShowSkill(UICharacterHotkey& slot, const UICharacterHotkey::AssignedSkill* skill) override;
    void ShowItem(UICharacterHotkey& slot, const ItemLocation* item) override;
    bool IsShowingAssignment(const UICharacterHotkey& slot) const override;
    std::optional<HotkeyDragContent> DraggedContent(SceneObject& dragged) const override;
    int FillAssigner(UICharacterHotkeyAssigner& assigner) override;
    void ClearAssigner(UICharacterHotkeyAssigner& assigner) override;
    void DeselectAssigner(UICharacterHotkeyAssigner& assigner) override;
};

} // namespace Orvane
