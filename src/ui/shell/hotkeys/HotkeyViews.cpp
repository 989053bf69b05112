/*
 * Connects hotkey slots and the assigner window to the skill and item views. For a slot it creates
 * the view on demand, fills it and ties its drag handler to the slot, and it can later read from a
 * dragged object what is being carried. For the assigner it lists the skills and items that the
 * chosen slot accepts and forwards a selection as an assignment. The views, lists and selection
 * managers are kept on the slots and the assigner, so this object has no state of its own.
 */
#include "ui/shell/hotkeys/HotkeyViews.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/skills/BaseSkill.h"
#include "records/caches/CharacterDataCache.h"
#include "ui/character/drag/UICharacterItemDragHandler.h"
#include "ui/character/items/UICharacterItem.h"
#include "ui/character/skills/UICharacterSkill.h"
#include "ui/character/skills/UICharacterSkillDragHandler.h"
#include "ui/helpers/RectUtils.h"
#include "ui/shell/hotkeys/UICharacterHotkeyAssigner.h"
#include "ui/shell/hotkeys/UICharacterHotkeys.h"
#include "ui/shell/lists/UIList.h"

namespace Orvane {
namespace {

/// The view inside a slot, made from the bar's template the first time that it is needed.
template <class View>
View* ViewIn(UICharacterHotkey& slot, Ref<View>& view, const View* prefab) {
    // The reference belongs to the slot, so a view made here is found again next time. A view that
    // the slot already has wins over the template, and with neither the result is null.
    if (!view && prefab) {
        view = Instantiate(*prefab, &slot.Owner());
        GenericUtils::SetAndStretchToParentSize(UiRect::Of(view->Owner()), UiRect::Of(slot.Owner()));
        // Behind the slot's own key and frame.
        view->Owner().MoveToFirstSibling();
    }
    return view;
}

template <class Manager>
Manager& SelectionManagerOf(UICharacterHotkeyAssigner& assigner) {
    Manager& manager = *assigner.GetOrAddComponent<Manager>();
    manager.selectionMode = UISelectionMode::SelectSingle;
    return manager;
}

UIList& NewList(UICharacterHotkeyAssigner& assigner, const UIBase* prefab, SceneObject* container) {
    // Always adds a component. The assigner carries one list for skills and one for items, and a
    // get-or-add would hand the first list to both.
    UIList& list = *assigner.AddComponent<UIList>();
    list.uiPrefab = prefab ? &const_cast<UIBase*>(prefab)->Owner() : nullptr;
    list.uiContainer = container;
    return list;
}

UIList& SkillListOf(UICharacterHotkeyAssigner& assigner) {
    UIList* list = assigner.CacheSkillList();
    if (!list) {
        list = &NewList(assigner, assigner.uiCharacterSkillPrefab, assigner.uiCharacterSkillContainer);
        // Both lists are set in one call, so the item list is passed back unchanged. ItemListOf
        // does the same the other way round.
        assigner.SetCacheLists(list, assigner.CacheItemList());
    }
    list->doNotRemoveContainerChildren = true;
    return *list;
}

UIList& ItemListOf(UICharacterHotkeyAssigner& assigner) {
    UIList* list = assigner.CacheItemList();
    if (!list) {
        list = &NewList(assigner, assigner.uiCharacterItemPrefab, assigner.uiCharacterItemContainer);
        assigner.SetCacheLists(assigner.CacheSkillList(), list);
    }
    list->doNotRemoveContainerChildren = true;
    return *list;
}

} // namespace

void HotkeyViews::Install() {
    // Static, so the registered pointer stays valid after this returns, and installing twice
    // registers the same object.
    static HotkeyViews views;
    SetCurrent(&views);
}

void HotkeyViews::ShowSkill(UICharacterHotkey& slot, const UICharacterHotkey::AssignedSkill* skill) {
    const UICharacterHotkeys* bar = slot.Bar();
    UICharacterSkill* view = ViewIn(slot, slot.uiCharacterSkill, bar ? bar->uiCharacterSkillPrefab.Get() : nullptr);
    if (!view)
        return;
    ICharacterData* character = GameInstance::PlayingCharacter();
    // An empty slot hides its view and keeps it, ready for the next assignment.
    if (!skill || !character) {
        view->Hide();
        return;
    }
    view->Setup(UICharacterSkillData(*skill->skill, skill->level), character,
                IndexOfSkill(*character, skill->skill->DataId()));
    view->Show();
    // Ties the handler to this slot. DraggedContent later asks the handler for its location and
    // hotkey.
    if (auto* dragHandler = view->GetComponent<UICharacterSkillDragHandler>())
        dragHandler->SetupForHotkey(&slot);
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
    UICharacterSkill* skill = slot.uiCharacterSkill;
    UICharacterItem* item = slot.uiCharacterItem;
    // Visibility decides, not existence, because ShowSkill and ShowItem leave a hidden view behind
    // when a slot is emptied.
    return (skill && skill->IsVisible()) || (item && item->IsVisible());
}

std::optional<HotkeyDragContent> HotkeyViews::DraggedContent(SceneObject& dragged) const {
    // An object with a skill handler is settled here: if its view carries no skill, the result is
    // empty and the item handler is not tried.
    if (auto* skillDrag = dragged.GetComponent<UICharacterSkillDragHandler>()) {
        const UICharacterSkill* view = skillDrag->CacheUI();
        if (!view || !view->GetCharacterSkill())
            return std::nullopt;
        const bool fromHotkey = skillDrag->Location() == UICharacterSkillDragHandler::SourceLocation::Hotkey;
        // A null sourceHotkey means that the drag did not start from a hotkey, so there is no slot
        // of origin to deal with.
        return HotkeyDragContent{.dragHandler = skillDrag,
                                 .sourceHotkey = fromHotkey ? skillDrag->UIHotkey() : nullptr,
                                 .characterSkill = view->GetCharacterSkill()};
    }
    auto* dragHandler = dragged.GetComponent<UICharacterItemDragHandler>();
    const UICharacterItem* view = dragHandler ? dragHandler->CacheUI() : nullptr;
    if (!view || !view->GetCharacterItem())
        return std::nullopt;
    const bool fromHotkey = dragHandler->Location() == UICharacterItemDragHandler::SourceLocation::Hotkey;
    return HotkeyDragContent{.dragHandler = dragHandler,
                             .sourceHotkey = fromHotkey ? dragHandler->UIHotkey() : nullptr,
                             .characterItem = view->GetCharacterItem()};
}

// Returns how many entries the slot accepts, skills and items together, or 0 when there is no slot
// or no playing character. It can be called again for another slot, since it first resets what an
// earlier call left.
int HotkeyViews::FillAssigner(UICharacterHotkeyAssigner& assigner) {
    UICharacterHotkey* slot = assigner.uiCharacterHotkey;
    BasePlayerCharacterEntity* entity = GameInstance::PlayingCharacterEntity();
    if (!slot || !entity)
        return 0;
    auto& skillManager = SelectionManagerOf<UICharacterSkillSelectionManager>(assigner);
    auto& manager = SelectionManagerOf<UICharacterItemSelectionManager>(assigner);
    // The lists' entries come back on every opening, and must be registered once.
    for (UISelectionManager* each :
         {static_cast<UISelectionManager*>(&skillManager), static_cast<UISelectionManager*>(&manager)}) {
        each->DeselectSelectedUI();
        each->Clear();
    }
    // Removed before it is added, or after three openings one selection would assign three times.
    // The managers are components of the assigner, so the listener can hold it by reference.
    skillManager.eventOnSelect.RemoveAll(&assigner);
    skillManager.eventOnSelect.Add(&assigner, [&assigner](UICharacterSkill* view) {
        if (view && view->GetCharacterSkill())
            assigner.OnSelectCharacterSkill(*view->GetCharacterSkill());
    });
    manager.eventOnSelect.RemoveAll(&assigner);
    manager.eventOnSelect.Add(&assigner, [&assigner](UICharacterItem* view) {
        if (view && view->GetCharacterItem())
            assigner.OnSelectCharacterItem(*view->GetCharacterItem());
    });

    int listed = 0;
    const SkillLevels& levels = GetCaches(*entity).Skills();
    // A copy, so the loop does not depend on the cached levels staying unchanged while the views
    // are set up.
    const std::vector<std::pair<BaseSkill*, int32_t>> skills(levels.begin(), levels.end());
    SkillListOf(assigner).Generate(skills, [&](int, const std::pair<BaseSkill*, int32_t>& entry, SceneObject* object) {
        UICharacterSkill* view = object ? object->GetComponent<UICharacterSkill>() : nullptr;
        // The cached level is wrapped in a temporary record, which serves both the slot's test and
        // the view.
        const CharacterSkillPtr record = CharacterSkill::Create(*entry.first, entry.second);
        // A refused skill still has an object from the list. It is switched off and is neither
        // registered for selection nor counted.
        if (!view || !slot->CanAssignCharacterSkill(*record)) {
            SetActive(object, false);
            return;
        }
        view->Setup(UICharacterSkillData(record), entity, IndexOfSkill(*entity, entry.first->DataId()));
        view->Show();
        skillManager.Add(view);
        ++listed;
    });
    // Empty places are copied too, so that positions still match the inventory.
    const std::vector<CharacterItemPtr> items(entity->NonEquipItems().begin(), entity->NonEquipItems().end());
    ItemListOf(assigner).Generate(items, [&](int index, const CharacterItemPtr& item, SceneObject* object) {
        UICharacterItem* view = object ? object->GetComponent<UICharacterItem>() : nullptr;
        if (!view || !item || !slot->CanAssignCharacterItem(*item)) {
            SetActive(object, false);
            return;
        }
        // The index is the place in the inventory, not among the accepted items. If items 0 and 1
        // are refused and item 2 is accepted, the view gets index 2 while one item has been
        // counted.
        view->Setup(UICharacterItemData(item, InventoryType::NonEquipItems), entity, index);
        view->Show();
        manager.Add(view);
        ++listed;
    });
    return listed;
}

void HotkeyViews::ClearAssigner(UICharacterHotkeyAssigner& assigner) {
    // Reads the cached lists directly, because SkillListOf and ItemListOf would create a missing
    // list only to hide it.
    for (UIList* list : {assigner.CacheSkillList(), assigner.CacheItemList()}) {
        if (list)
            list->HideAll();
    }
}

void HotkeyViews::DeselectAssigner(UICharacterHotkeyAssigner& assigner) {
    // Looks the managers up without adding them: an assigner that was never filled has nothing to
    // deselect.
    if (auto* manager = assigner.GetComponent<UICharacterSkillSelectionManager>())
        manager->DeselectSelectedUI();
    if (auto* manager = assigner.GetComponent<UICharacterItemSelectionManager>())
        manager->DeselectSelectedUI();
}

} // namespace Orvane
