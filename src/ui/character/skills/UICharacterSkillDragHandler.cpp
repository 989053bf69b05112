/*
 * Lets a skill view be dragged from the skill list or from a hotkey, and clears the hotkey when
 * its skill is let go over nothing. One of the two setup calls has to come first, because it
 * records the source that CanDrag and OnEndDrag rely on.
 */
#include "ui/character/skills/UICharacterSkillDragHandler.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameSession.h"
#include "ui/character/skills/UICharacterSkill.h"
#include "ui/shell/hotkeys/UICharacterHotkey.h"

namespace Orvane {

void UICharacterSkillDragHandler::Describe(TypeBuilder<UICharacterSkillDragHandler>& type) {
    type.Base<UIDragHandler>();
    type.Field("requireDropArea", &UICharacterSkillDragHandler::requireDropArea);
    type.Field("enableUnassignHotkeyAction", &UICharacterSkillDragHandler::enableUnassignHotkeyAction);
}

UICharacterSkill* UICharacterSkillDragHandler::UISkill() const {
    return _uiSkill;
}
UICharacterHotkey* UICharacterSkillDragHandler::UIHotkey() const {
    return _uiHotkey;
}
UICharacterSkill* UICharacterSkillDragHandler::CacheUI() const {
    return GetComponent<UICharacterSkill>();
}

void UICharacterSkillDragHandler::SetupForSkills(UICharacterSkill* entry) {
    _location = SourceLocation::Skills;
    _uiSkill = entry;
}

void UICharacterSkillDragHandler::SetupForHotkey(UICharacterHotkey* hotkeySlot) {
    _location = SourceLocation::Hotkey;
    _uiHotkey = hotkeySlot;
}

bool UICharacterSkillDragHandler::CanDrag() const {
    // Only the view that belongs to the current source counts. A hotkey left from an earlier setup
    // doesn't make a Skills source draggable.
    return (_location == SourceLocation::Skills && _uiSkill) || (_location == SourceLocation::Hotkey && _uiHotkey);
}

void UICharacterSkillDragHandler::OnStart() {
    UIDragHandler::OnStart();
    // Without a skill view on this object, rootTransform keeps its earlier value.
    if (UICharacterSkill* view = CacheUI())
        rootTransform = &view->Owner();
}

void UICharacterSkillDragHandler::OnEndDrag(const PointerEvent& event) {
    // Read before the base call, which may change the scrolling state.
    const bool wasScrolling = IsScrolling();
    UIDragHandler::OnEndDrag(event);
    // CanDrag together with the Hotkey source guarantees that _uiHotkey is set below.
    if (wasScrolling || IsDropped() || !CanDrag() || requireDropArea || !enableUnassignHotkeyAction ||
        _location != SourceLocation::Hotkey)
        return;
    // Letting a hotkey's skill go over nothing takes it off the bar.
    if (BasePlayerCharacterEntity* entity = GameSession::PlayingCharacterEntity())
        entity->UnAssignHotkey(_uiHotkey->HotkeyId());
}

} // namespace Orvane
