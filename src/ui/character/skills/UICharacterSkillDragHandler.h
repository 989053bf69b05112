#pragma once

#include "ui/shell/placement/UIDragHandler.h"

namespace Orvane {

class UICharacterHotkey;
class UICharacterSkill;

/// Carries the skill view on its object to a hotkey, or off one.
class UICharacterSkillDragHandler : public UIDragHandler {
public:
    enum class SourceLocation : uint8_t { Skills, Hotkey };

    /// Letting go outside a drop area then does nothing.
    bool requireDropArea = false;
    /// Letting a hotkey's skill go outside a drop area clears the hotkey.
    bool enableUnassignHotkeyAction = true;

    static void Describe(TypeBuilder<UICharacterSkillDragHandler>& type);

    SourceLocation Location() const { return _location; }
    UICharacterSkill* UISkill() const;
    UICharacterHotkey* UIHotkey() const;
    UICharacterSkill* CacheUI() const;

    void SetupForSkills(UICharacterSkill* entry);
    void SetupForHotkey(UICharacterHotkey* hotkeySlot);

    bool CanDrag() const override;
    void OnEndDrag(const PointerEvent& event) override;

protected:
    void OnStart() override;

private:
    SourceLocation _location = SourceLocation::Skills;
    Ref<UICharacterSkill> _uiSkill;
    Ref<UICharacterHotkey> _uiHotkey;
};

} // namespace Orvane
