#include "ui/shell/hotkeys/HotkeyViews.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "ui/character/drag/UICharacterItemDragHandler.h"
#include "ui/character/items/UICharacterItem.h"
#include "ui/helpers/RectUtils.h"
#include "ui/shell/hotkeys/UICharacterHotkeyAssigner.h"
#include "ui/shell/hotkeys/UICharacterHotkeys.h"
#include "ui/shell/lists/UIList.h"

namespace Orvane {
namespace {

/// The view inside a slot, made from the bar's template the first time that it is needed.
template <class View>
View* ViewIn(UICharacterHotkey& slot, Ref<View>& view, const View* prefab) {
    if (!view && prefab) {
        view = Instantiate(*prefab, &slot.Owner());
        GenericUtils::SetAndStretchToParentSize(UiRect::Of(view->Owner()), UiRect::Of(slot.Owner()));
        // Behind the slot's own key and frame.
        view->Owner().MoveToFirstSibling();
    }
    return view;
}

UICharacterItemSelectionManager& ItemSelectionManager(UICharacterHotkeyAssigner& assigner) {
    UICharacterItemSelectionManager& manager = *assigner.GetOrAddComponent<UICharacterItemSelectionManager>();
    manager.selectionMode = UISelectionMode::SelectSingle;
    return manager;
}

UIList& ItemListOf(UICharacterHotkeyAssigner& assigner) {
    UIList* list = assigner.CacheItemList();
    if (!list) {
        list = assigner.AddComponent<UIList>();
        list->uiPrefab = assigner.uiCharacterItemPrefab ? &assigner.uiCharacterItemPrefab->Owner() : nullptr;
        list->uiContainer = assigner.uiCharacterItemContainer;
        assigner.SetCacheLists(assigner.CacheSkillList(), list);
    }
    list->doNotRemoveContainerChildren = true;
    return *list;
}

} // namespace

void HotkeyViews::Install() {
    static HotkeyViews views;
    SetCurrent(&views);
}

void HotkeyViews::ShowItem(UICharacterHotkey& slot, const ItemLocation* item) {
    const UICharacterHotkeys* bar = slot.Bar();
    UICharacterItem* view = ViewIn(slot, slot.uiCharacterItem, bar ? bar->uiCharacterItemPrefab.Get() : nullptr);
    if (!view)
        return;
    ICharacterData* character = GameInstance::PlayingCharacter();
    if (!item || !character) {
        view->Hide();
        return;
    }
    view->Setup(UICharacterItemData(item->characterItem, item->inventoryType), character, item->itemIndex);
    view->Show();
    if (auto* dragHandler = view->GetComponent<UICharacterItemDragHandler>())
        dragHandler->SetupForHotkey(&slot);
}

bool HotkeyViews::IsShowingAssignment(const UICharacterHotkey& slot) const {
    const UICharacterItem* item = slot.uiCharacterItem;
    return (item && const_cast<UICharacterItem*>(item)->IsVisible()) || slot.GetAssignedSkill();
}

std::optional<HotkeyDragContent> HotkeyViews::DraggedContent(SceneObject& dragged) const {
    auto* dragHandler = dragged.GetComponent<UICharacterItemDragHandler>();
    const UICharacterItem* view = dragHandler ? dragHandler->CacheUI() : nullptr;
    if (!view || !view->GetCharacterItem())
        return std::nullopt;
    const bool fromHotkey = dragHandler->Location() == UICharacterItemDragHandler::SourceLocation::Hotkey;
    return HotkeyDragContent{.dragHandler = dragHandler,
                             .sourceHotkey = fromHotkey ? dragHandler->UIHotkey() : nullptr,
                             .characterItem = view->GetCharacterItem()};
}

int HotkeyViews::FillAssigner(UICharacterHotkeyAssigner& assigner) {
    UICharacterHotkey* slot = assigner.uiCharacterHotkey;
    BasePlayerCharacterEntity* entity = GameInstance::PlayingCharacterEntity();
    if (!slot || !entity)
        return 0;
    UICharacterItemSelectionManager& manager = ItemSelectionManager(assigner);
    // The list's entries come back on every opening, and must be registered once.
    manager.DeselectSelectedUI();
    manager.Clear();
    manager.eventOnSelect.RemoveAll(&assigner);
    manager.eventOnSelect.Add(&assigner, [&assigner](UICharacterItem* view) {
        if (view && view->GetCharacterItem())
            assigner.OnSelectCharacterItem(*view->GetCharacterItem());
    });

    int listed = 0;
    const std::vector<CharacterItemPtr> items(entity->NonEquipItems().begin(), entity->NonEquipItems().end());
    ItemListOf(assigner).Generate(items, [&](int index, const CharacterItemPtr& item, SceneObject* object) {
        UICharacterItem* view = object ? object->GetComponent<UICharacterItem>() : nullptr;
        if (!view || !item || !slot->CanAssignCharacterItem(*item)) {
            SetActive(object, false);
            return;
        }
        view->Setup(UICharacterItemData(item, InventoryType::NonEquipItems), entity, index);
        view->Show();
        manager.Add(view);
        ++listed;
    });
    return listed;
}

void HotkeyViews::ClearAssigner(UICharacterHotkeyAssigner& assigner) {
    if (UIList* list = assigner.CacheItemList())
        list->HideAll();
}

void HotkeyViews::DeselectAssigner(UICharacterHotkeyAssigner& assigner) {
    if (auto* manager = assigner.GetComponent<UICharacterItemSelectionManager>())
        manager->DeselectSelectedUI();
}

} // namespace Orvane
