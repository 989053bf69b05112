/*
 * Turns a pointer release over a hotkey slot into hotkey assignments for the playing character.
 * DraggedContent reads the skill or item, and the slot it came from if any, off the dragged
 * object; OnDrop then checks the slot's rectangle, the drag handler and the slot's own filter in
 * that order. Nothing is written to the slot views here: the assignments go through the character
 * entity, and the bar redraws its slots when the character reports a hotkey change.
 */
#include "ui/shell/hotkeys/UICharacterHotkeyDropHandler.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "ui/character/drag/UICharacterItemDragHandler.h"
#include "ui/character/items/UICharacterItem.h"
#include "ui/character/skills/UICharacterSkill.h"
#include "ui/character/skills/UICharacterSkillDragHandler.h"
#include "ui/shell/hotkeys/UICharacterHotkey.h"
#include "ui/shell/placement/UIDragHandler.h"

namespace Orvane {
namespace {

/// A skill or an item view that the pointer carries.
struct DragContent {
    UIDragHandler* dragHandler = nullptr;
    /// The slot that it was dragged from; null from the skill list or the bag.
    UICharacterHotkey* sourceHotkey = nullptr;
    /// One of these two is set.
    CharacterSkillPtr characterSkill;
    CharacterItemPtr characterItem;
};

// The skill handler is looked up first, so an object that carries both handlers counts as a skill.
// A skill view without a skill gives an empty result at once and does not fall through to the item
// branch.
std::optional<DragContent> DraggedContent(SceneObject& dragged) {
    if (auto* skillDrag = dragged.GetComponent<UICharacterSkillDragHandler>()) {
        const UICharacterSkill* view = skillDrag->CacheUI();
        if (!view || !view->GetCharacterSkill())
            return std::nullopt;
        const bool fromHotkey = skillDrag->Location() == UICharacterSkillDragHandler::SourceLocation::Hotkey;
        return DragContent{.dragHandler = skillDrag,
                           .sourceHotkey = fromHotkey ? skillDrag->UIHotkey() : nullptr,
                           .characterSkill = view->GetCharacterSkill()};
    }
    auto* itemDrag = dragged.GetComponent<UICharacterItemDragHandler>();
    const UICharacterItem* view = itemDrag ? itemDrag->CacheUI() : nullptr;
    if (!view || !view->GetCharacterItem())
        return std::nullopt;
    const bool fromHotkey = itemDrag->Location() == UICharacterItemDragHandler::SourceLocation::Hotkey;
    return DragContent{.dragHandler = itemDrag,
                       .sourceHotkey = fromHotkey ? itemDrag->UIHotkey() : nullptr,
                       .characterItem = view->GetCharacterItem()};
}

} // namespace

void UICharacterHotkeyDropHandler::Describe(TypeBuilder<UICharacterHotkeyDropHandler>& type) {
    type.Field("uiCharacterHotkey", &UICharacterHotkeyDropHandler::uiCharacterHotkey);
}

void UICharacterHotkeyDropHandler::OnStart() {
    if (!uiCharacterHotkey)
        uiCharacterHotkey = GetComponent<UICharacterHotkey>();
}

// The lookup is repeated on each call until a rectangle is found, and after that the cached one is
// returned.
UiRect* UICharacterHotkeyDropHandler::DropRect() {
    if (!_dropRect)
        _dropRect = GetComponent<UiRect>();
    return _dropRect;
}

void UICharacterHotkeyDropHandler::OnDrop(const PointerEvent& event) {
    UICharacterHotkey* target = uiCharacterHotkey;
    if (!target) {
        Log::Warning("UICharacterHotkeyDropHandler", "`uiCharacterHotkey` is empty");
        return;
    }
    UiRect* rect = DropRect();
    if (!rect || !rect->WorldRect().Contains(event.position) || !event.dragged)
        return;
    BasePlayerCharacterEntity* entity = GameInstance::PlayingCharacterEntity();
    const std::optional<DragContent> content = DraggedContent(*event.dragged);
    // Missing content becomes a null handler, so the one check below also covers each later use of
    // `content`.
    UIDragHandler* dragHandler = content ? content->dragHandler : nullptr;
    if (!entity || !dragHandler || !dragHandler->CanDrop())
        return;
    // The source must not also act as if it had been let go over nothing.
    dragHandler->SetIsDropped(true);

    const bool accepted = content->characterItem    ? target->CanAssignCharacterItem(*content->characterItem)
                          : content->characterSkill ? target->CanAssignCharacterSkill(*content->characterSkill)
                                                    : false;
    // A slot refuses what it cannot hold, and then the source keeps what it has.
    if (!accepted)
        return;
    UICharacterHotkey* source = content->sourceHotkey;
    // What the target holds is read before anything is assigned, because the first assignment may
    // replace it. An empty target is read as type None with an empty id.
    const CharacterHotkeyPtr targetHeld = target->Data();
    const HotkeyType heldType = targetHeld ? targetHeld->type : HotkeyType::None;
    const std::string heldRelateId = targetHeld ? targetHeld->relateId : "";
    const std::string sourceHotkeyId = source ? source->HotkeyId() : "";
    if (content->characterItem)
        entity->AssignItemHotkey(target->HotkeyId(), *content->characterItem);
    else
        entity->AssignSkillHotkey(target->HotkeyId(), *content->characterSkill);
    // This is the second half of the swap. If slot "1" holds a potion and a skill is dragged onto
    // it from slot "2", "1" is assigned the skill and "2" the potion. If "1" was empty, "2" is
    // sent None and so is cleared. A drag from the skill list or the bag has no source and ends
    // after the first assignment.
    if (source)
        entity->CallServerAssignHotkey(sourceHotkeyId, heldType, heldRelateId);
}

} // namespace Orvane
