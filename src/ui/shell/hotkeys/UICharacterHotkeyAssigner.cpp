/*
 * Fills the dialog with the skills and items that one slot accepts and sends the choice to the
 * playing character's entity. Setup names the slot, Show opens the dialog if there is a character,
 * and OnShow rebuilds both lists and hooks up their selection managers. Selecting an entry calls
 * one of the OnSelect methods, which assigns by the slot's hotkey id and hides the dialog. The
 * slot itself decides what is listed, through its CanAssign methods.
 */
#include "ui/shell/hotkeys/UICharacterHotkeyAssigner.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/skills/BaseSkill.h"
#include "records/caches/CharacterDataCache.h"
#include "ui/character/items/UICharacterItem.h"
#include "ui/character/skills/UICharacterSkill.h"
#include "ui/shell/hotkeys/UICharacterHotkeys.h"
#include "ui/shell/lists/UIList.h"

namespace Orvane {

void UICharacterHotkeyAssigner::Describe(TypeBuilder<UICharacterHotkeyAssigner>& type) {
    type.Base<UIBase>();
    type.Field("uiCharacterHotkey", &UICharacterHotkeyAssigner::uiCharacterHotkey);
    type.Field("uiCharacterSkillPrefab", &UICharacterHotkeyAssigner::uiCharacterSkillPrefab);
    type.Field("uiCharacterItemPrefab", &UICharacterHotkeyAssigner::uiCharacterItemPrefab);
    type.Field("uiCharacterSkillContainer", &UICharacterHotkeyAssigner::uiCharacterSkillContainer);
    type.Field("uiCharacterItemContainer", &UICharacterHotkeyAssigner::uiCharacterItemContainer);
    type.Field("skillListEmptyObject", &UICharacterHotkeyAssigner::skillListEmptyObject);
    type.Field("itemListEmptyObject", &UICharacterHotkeyAssigner::itemListEmptyObject);
    type.Field("autoHideIfNothingToAssign", &UICharacterHotkeyAssigner::autoHideIfNothingToAssign);
    type.Operation("OnClickUnAssign", &UICharacterHotkeyAssigner::OnClickUnAssign);
}

namespace {

// Makes the list component on first use and keeps it in the caller's field, so the prefab and
// container are read only that once; changing them later has no effect on an existing list. A
// missing prefab leaves the list's own template null.
UIList& ListOf(Ref<UIList>& list, UIBase& owner, const UIBase* prefab, SceneObject* container) {
    if (!list) {
        list = owner.AddComponent<UIList>();
        list->uiPrefab = prefab ? &const_cast<UIBase*>(prefab)->Owner() : nullptr;
        list->uiContainer = container;
    }
    list->doNotRemoveContainerChildren = true;
    return *list;
}

// The component is fetched from the dialog on each call, or added if it is not there, and single
// selection is set again each time, whatever mode it had before.
template <class Manager>
Manager& SelectionManagerOf(UIBase& owner) {
    Manager& manager = *owner.GetOrAddComponent<Manager>();
    manager.selectionMode = UISelectionMode::SelectSingle;
    return manager;
}

} // namespace

UIList& UICharacterHotkeyAssigner::CacheSkillList() {
    return ListOf(_cacheSkillList, *this, uiCharacterSkillPrefab, uiCharacterSkillContainer);
}

UIList& UICharacterHotkeyAssigner::CacheItemList() {
    return ListOf(_cacheItemList, *this, uiCharacterItemPrefab, uiCharacterItemContainer);
}

UICharacterSkillSelectionManager& UICharacterHotkeyAssigner::CacheSkillSelectionManager() {
    return SelectionManagerOf<UICharacterSkillSelectionManager>(*this);
}

UICharacterItemSelectionManager& UICharacterHotkeyAssigner::CacheItemSelectionManager() {
    return SelectionManagerOf<UICharacterItemSelectionManager>(*this);
}

void UICharacterHotkeyAssigner::Show() {
    // Done before the character test, so an aim is cancelled even when the dialog then stays
    // closed.
    UICharacterHotkeys::SetUsingHotkey(nullptr);
    if (GameInstance::PlayingCharacterEntity()) {
        UIBase::Show();
        return;
    }
    // With no character OnShow is not reached from here, so entries left from an earlier opening
    // are hidden directly.
    CacheSkillList().HideAll();
    CacheItemList().HideAll();
}

void UICharacterHotkeyAssigner::OnShow() {
    UICharacterHotkey* slot = uiCharacterHotkey;
    BasePlayerCharacterEntity* entity = GameInstance::PlayingCharacterEntity();
    UICharacterSkillSelectionManager& skillManager = CacheSkillSelectionManager();
    UICharacterItemSelectionManager& itemManager = CacheItemSelectionManager();
    // The old handler is removed first because OnShow runs on every opening. Otherwise a second
    // opening would leave two handlers, and one click would assign twice.
    skillManager.eventOnSelect.RemoveAll(this);
    skillManager.eventOnSelect.Add(this, [this](UICharacterSkill* view) {
        if (view && view->GetCharacterSkill())
            OnSelectCharacterSkill(*view->GetCharacterSkill());
    });
    itemManager.eventOnSelect.RemoveAll(this);
    itemManager.eventOnSelect.Add(this, [this](UICharacterItem* view) {
        if (view && view->GetCharacterItem())
            OnSelectCharacterItem(*view->GetCharacterItem());
    });
    // The lists' entries come back on every opening, and must be registered once.
    skillManager.DeselectSelectedUI();
    skillManager.Clear();
    itemManager.DeselectSelectedUI();
    itemManager.Clear();

    int skillsListed = 0;
    int itemsListed = 0;
    if (slot && entity) {
        const SkillLevels& levels = GetCaches(*entity).Skills();
        const std::vector<std::pair<BaseSkill*, int32_t>> skills(levels.begin(), levels.end());
        // The callback counts what it accepts and switches off the rest: of five skills with two
        // accepted, three objects go inactive and skillsListed ends at 2. It captures locals by
        // reference, so it must not outlive this call.
        CacheSkillList().Generate(skills, [&](int, const std::pair<BaseSkill*, int32_t>& entry, SceneObject* object) {
            UICharacterSkill* view = object ? object->GetComponent<UICharacterSkill>() : nullptr;
            // The cache holds only pairs of skill and level, so a record is built here for the
            // slot's filter and for the view.
            const CharacterSkillPtr record = CharacterSkill::Create(*entry.first, entry.second);
            if (!view || !slot->CanAssignCharacterSkill(*record)) {
                SetActive(object, false);
                return;
            }
            view->Setup(UICharacterSkillData(record), entity, IndexOfSkill(*entity, entry.first->DataId()));
            view->Show();
            skillManager.Add(view);
            ++skillsListed;
        });
        const std::vector<CharacterItemPtr> items(entity->NonEquipItems().begin(), entity->NonEquipItems().end());
        // The whole bag is passed in, empty places included, because the index is handed to the
        // view as the item's position. In a bag whose second place is empty, the third item keeps
        // index 2; filtering beforehand would shift it to 1.
        CacheItemList().Generate(items, [&](int index, const CharacterItemPtr& item, SceneObject* object) {
            UICharacterItem* view = object ? object->GetComponent<UICharacterItem>() : nullptr;
            if (!view || !item || !slot->CanAssignCharacterItem(*item)) {
                SetActive(object, false);
                return;
            }
            view->Setup(UICharacterItemData(item, InventoryType::NonEquipItems), entity, index);
            view->Show();
            itemManager.Add(view);
            ++itemsListed;
        });
    }
    SetActive(skillListEmptyObject, skillsListed == 0);
    SetActive(itemListEmptyObject, itemsListed == 0);
    // Comes last because it needs both counts; a single entry in either list keeps the dialog
    // open.
    if (autoHideIfNothingToAssign && skillsListed + itemsListed == 0)
        Hide();
}

// Clears the choice in both lists, so that no entry stays selected while the dialog is closed.
void UICharacterHotkeyAssigner::OnHide() {
    CacheSkillSelectionManager().DeselectSelectedUI();
    CacheItemSelectionManager().DeselectSelectedUI();
}

// The slot's record is not touched here: the entity gets the hotkey id and the skill. If the
// character or the slot is gone, nothing is assigned, but the dialog still closes.
void UICharacterHotkeyAssigner::OnSelectCharacterSkill(const CharacterSkill& characterSkill) {
    BasePlayerCharacterEntity* entity = GameInstance::PlayingCharacterEntity();
    if (entity && uiCharacterHotkey)
        entity->AssignSkillHotkey(uiCharacterHotkey->HotkeyId(), characterSkill);
    Hide();
}

void UICharacterHotkeyAssigner::OnSelectCharacterItem(const CharacterItem& characterItem) {
    BasePlayerCharacterEntity* entity = GameInstance::PlayingCharacterEntity();
    if (entity && uiCharacterHotkey)
        entity->AssignItemHotkey(uiCharacterHotkey->HotkeyId(), characterItem);
    Hide();
}

// Needs only the hotkey id, so it works the same for a skill and an item.
void UICharacterHotkeyAssigner::OnClickUnAssign() {
    BasePlayerCharacterEntity* entity = GameInstance::PlayingCharacterEntity();
    if (entity && uiCharacterHotkey)
        entity->UnAssignHotkey(uiCharacterHotkey->HotkeyId());
    Hide();
}

} // namespace Orvane
