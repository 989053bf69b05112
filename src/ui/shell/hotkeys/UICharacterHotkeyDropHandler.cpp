#include "ui/shell/hotkeys/UICharacterHotkeyDropHandler.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "ui/shell/hotkeys/IHotkeyViews.h"
#include "ui/shell/placement/UIDragHandler.h"

namespace Orvane {

void UICharacterHotkeyDropHandler::Describe(TypeBuilder<UICharacterHotkeyDropHandler>& type) {
    type.Field("uiCharacterHotkey", &UICharacterHotkeyDropHandler::uiCharacterHotkey);
}

void UICharacterHotkeyDropHandler::OnStart() {
    if (!uiCharacterHotkey)
        uiCharacterHotkey = GetComponent<UICharacterHotkey>();
}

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
    const IHotkeyViews* views = IHotkeyViews::Current();
    BasePlayerCharacterEntity* entity = GameInstance::PlayingCharacterEntity();
    const std::optional<HotkeyDragContent> content = views ? views->DraggedContent(*event.dragged) : std::nullopt;
    UIDragHandler* dragHandler = content ? content->dragHandler.Get() : nullptr;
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
    const CharacterHotkeyPtr targetHeld = target->Data();
    const HotkeyType heldType = targetHeld ? targetHeld->type : HotkeyType::None;
    const std::string heldRelateId = targetHeld ? targetHeld->relateId : "";
    const std::string sourceHotkeyId = source ? source->HotkeyId() : "";
    if (content->characterItem)
        entity->AssignItemHotkey(target->HotkeyId(), *content->characterItem);
    else
        entity->AssignSkillHotkey(target->HotkeyId(), *content->characterSkill);
    if (source)
        entity->CallServerAssignHotkey(sourceHotkeyId, heldType, heldRelateId);
}

} // namespace Orvane
