/*
 * Remembers where a dragged view comes from and acts on it when the drag ends without a drop area
 * having taken it. The Setup methods record the source, CanDrag checks that there is something
 * behind it, and OnEndDrag passes on to ActOnRelease if nothing has marked the drag as dropped.
 * Drop areas read the same source and item through Location and UIItem.
 */
#include "ui/character/drag/UICharacterItemDragHandler.h"

#include "control/input/mobile/MobileInputArea.h"
#include "engine/widgets/events/EventSystem.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "ui/character/items/UICharacterItem.h"
#include "ui/shell/hotkeys/UICharacterHotkey.h"

namespace Orvane {

void UICharacterItemDragHandler::Describe(TypeBuilder<UICharacterItemDragHandler>& type) {
    type.Base<UIDragHandler>();
    type.Field("requireDropArea", &UICharacterItemDragHandler::requireDropArea);
    type.Field("enableDropItemAction", &UICharacterItemDragHandler::enableDropItemAction);
    type.Field("enableUnequipItemAction", &UICharacterItemDragHandler::enableUnequipItemAction);
    type.Field("enableMoveFromStorageAction", &UICharacterItemDragHandler::enableMoveFromStorageAction);
    type.Field("enablePickupFromContainerAction", &UICharacterItemDragHandler::enablePickupFromContainerAction);
    type.Field("enableUnassignHotkeyAction", &UICharacterItemDragHandler::enableUnassignHotkeyAction);
}

UICharacterItem* UICharacterItemDragHandler::CacheUI() const {
    return GetComponent<UICharacterItem>();
}

void UICharacterItemDragHandler::Setup(SourceLocation location, UICharacterItem* ui) {
    _location = location;
    _uiItem = ui;
}

void UICharacterItemDragHandler::SetupForHotkey(UICharacterHotkey* uiCharacterHotkey) {
    // The item reference is left as it was, just as Setup leaves the hotkey reference. Code that
    // uses either one has to look at the location first.
    _location = SourceLocation::Hotkey;
    _uiHotkey = uiCharacterHotkey;
}

bool UICharacterItemDragHandler::CanDrag() const {
    switch (_location) {
    case SourceLocation::Hotkey:
        return _uiHotkey != nullptr;
    case SourceLocation::Unknow:
        return false;
    default:
        // An index of -1, which UIEquipItems gives its empty slots, makes the view impossible to
        // drag.
        return _uiItem && _uiItem->IndexOfData() >= 0 && !IsEmptySlot(_uiItem->GetCharacterItem());
    }
}

void UICharacterItemDragHandler::OnStart() {
    UIDragHandler::OnStart();
    if (UICharacterItem* ui = CacheUI())
        rootTransform = &ui->CacheRoot();
}

void UICharacterItemDragHandler::OnEndDrag(const PointerEvent& event) {
    // Read before the base class ends the drag, so that the test below goes by the state during
    // the gesture.
    const bool wasScrolling = IsScrolling();
    UIDragHandler::OnEndDrag(event);
    // The CanDrag test also protects ActOnRelease, which uses _uiItem and _uiHotkey without null
    // tests: past this line, the one that belongs to the location is set.
    if (wasScrolling || IsDropped() || !CanDrag() || requireDropArea)
        return;
    ActOnRelease(event);
}

void UICharacterItemDragHandler::ActOnRelease(const PointerEvent& event) {
    const Engine::EventSystem* events = Engine::EventSystem::Current();
    const bool overInterface = events && events->IsPointerOverInterface(event.pointerId);
    const SceneObject* selected = events ? events->Selected() : nullptr;
    const bool onTouchControls = selected && std::ranges::any_of(selected->Components(), [](const auto& component) {
                                     return dynamic_cast<const IMobileInputArea*>(component.get()) != nullptr;
                                 });
    // A bag item goes to the ground when let go over the world. A selected object with an
    // IMobileInputArea component counts as world too, although it is part of the interface.
    if (enableDropItemAction && _location == SourceLocation::NonEquipItems && (!overInterface || onTouchControls))
        _uiItem->OnClickDrop();
    // The opposite condition to that of the bag: a worn item let go over the open world stays on.
    if (enableUnequipItemAction && _location == SourceLocation::EquipItems && overInterface)
        _uiItem->OnClickUnEquip();
    if (enableMoveFromStorageAction && _location == SourceLocation::StorageItems)
        _uiItem->OnClickMoveFromStorage();
    if (enablePickupFromContainerAction && _location == SourceLocation::ItemsContainer)
        _uiItem->OnClickPickUpFromContainer();
    if (enableUnassignHotkeyAction && _location == SourceLocation::Hotkey) {
        if (BasePlayerCharacterEntity* entity = GameSession::PlayingCharacterEntity())
            entity->UnAssignHotkey(_uiHotkey->HotkeyId());
    }
}

} // namespace Orvane
