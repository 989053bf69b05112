#pragma once

#include "records/entries/CharacterItem.h"
#include "records/entries/CharacterSkill.h"
#include "ui/shell/hotkeys/UICharacterHotkey.h"

namespace Orvane {

class UICharacterHotkeyAssigner;
class UIDragHandler;

/// A skill or an item view that the pointer is carrying onto a hotkey slot.
struct HotkeyDragContent {
    Ref<UIDragHandler> dragHandler;
    /// The slot that it was dragged from; null from the skill list or the bag.
    Ref<UICharacterHotkey> sourceHotkey;
    /// One of these two is set.
    CharacterSkillPtr characterSkill;
    CharacterItemPtr characterItem;
};

/// The skill and item views of which hotkey slots and the assignment dialog are made, provided by the character
/// screens when they register their types. Without them a slot still resolves, uses and aims what is assigned to it,
/// but shows only its placeholders, and the dialog lists nothing.
class IHotkeyViews {
public:
    virtual ~IHotkeyViews() = default;

    /// Null until the character screens are registered.
    static IHotkeyViews* Current() { return _current; }
    static void SetCurrent(IHotkeyViews* views) { _current = views; }

    /// Shows the skill in the slot's skill view, made from the bar's template on first need, and marks the view's drag
    /// handler as dragged from the slot. Null hides the view.
    virtual void ShowSkill(UICharacterHotkey& slot, const UICharacterHotkey::AssignedSkill* skill) = 0;
    /// The same for the item view, whose drag handler then comes from the slot's location.
    virtual void ShowItem(UICharacterHotkey& slot, const ItemLocation* item) = 0;
    /// Whether the slot's skill view, or else its item view, exists and is visible.
    virtual bool IsShowingAssignment(const UICharacterHotkey& slot) const = 0;
    /// What the dragged object carries, when it is a skill or an item view.
    virtual std::optional<HotkeyDragContent> DraggedContent(SceneObject& dragged) const = 0;
    /// Lists the playing character's skills and non-equipped items that the dialog's slot accepts, selectable to
    /// assign, and hides the rest. Both selection managers are cleared first, so that pooled entries are never
    /// registered twice. It returns how many it listed.
    virtual int FillAssigner(UICharacterHotkeyAssigner& assigner) = 0;
    /// Hides every entry of the dialog.
    virtual void ClearAssigner(UICharacterHotkeyAssigner& assigner) = 0;
    /// Deselects the entries of the dialog.
    virtual void DeselectAssigner(UICharacterHotkeyAssigner& assigner) = 0;

private:
    static inline IHotkeyViews* _current = nullptr;
};

} // namespace Orvane
