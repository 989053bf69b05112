/*
 * Draws skills and items in hotkey slots, reads what is being dragged, and fills the dialog that
 * assigns a slot. Slot views are made on first use, kept on the slot and hidden when the
 * assignment goes. The dialog is cleared before it is filled, and a choice made there goes back to
 * the assigner through its selection managers.
 */
#include "ui/character/HotkeyViews.h"

#include "gamedata/GameSession.h"
#include "records/IPlayerCharacterData.h"
#include "ui/character/drag/UICharacterItemDragHandler.h"
#include "ui/character/items/UICharacterItem.h"
#include "ui/character/skills/UICharacterSkill.h"
#include "ui/character/skills/UICharacterSkillDragHandler.h"
#include "ui/shell/hotkeys/UICharacterHotkeyAssigner.h"
#include "ui/shell/hotkeys/UICharacterHotkeys.h"
#include "ui/shell/lists/UIList.h"

namespace Orvane {
namespace {

constexpr std::string_view SLOT_SKILL = "ui/character/hotkeys/skill";
constexpr std::string_view SLOT_ITEM = "ui/character/hotkeys/item";
constexpr std::string_view CHOICE_SKILL = "ui/character/hotkeys/skill-choice";
constexpr std::string_view CHOICE_ITEM = "ui/character/hotkeys/item-choice";

/// The layout's template, or else ours.
template <class View>
const SceneObject* TemplateOf(const View* prefab, std::string_view fallback) {
    // The layout's prefab is a component, so its owner is the object to copy. The result is null
    // if there is no prefab and the fallback does not load.
    return prefab ? &prefab->Owner() : Assets::Load<SceneObject>(fallback);
}

/// The slot's own view, made when it has none.
template <class View>
View* ViewIn(UICharacterHotkey& slot, Ref<View>& view, const View* prefab, std::string_view fallback) {
    // `view` refers to the slot's own field, so the copy made here is stored there and reused by
    // later calls. Callers must still expect null, as there may be no template.
    if (!view) {
        if (const SceneObject* original = TemplateOf(prefab, fallback)) {
            SceneObject* made = Instantiate(*original, &slot.Owner());
            // The template may be inactive, and its copy has to be visible.
            made->SetActive(true);
            view = made->GetComponent<View>();
        }
    }
    return view;
}

// Null for a slot that is not under a bar; the callers then use the fallback templates.
UICharacterHotkeys* BarOf(const UICharacterHotkey& slot) {
    return slot.Owner().FindInParents<UICharacterHotkeys>();
}

bool IsShown(const UIBase* view) {
    return view && view->Owner().IsActive();
}

} // namespace

// Null, or an assignment without a skill, hides the view but keeps it for the next assignment.
// Otherwise the order is to find or make the view, set its data, tie its drag handler to the slot,
// and show it last.
void CharacterHotkeyViews::ShowSkill(UICharacterHotkey& slot, const UICharacterHotkey::AssignedSkill* skill) {
    if (!skill || !skill->skill) {
        if (slot.uiCharacterSkill)
            slot.uiCharacterSkill->Hide();
        return;
    }
    const UICharacterHotkeys* bar = BarOf(slot);
    UICharacterSkill* view =
        ViewIn(slot, slot.uiCharacterSkill, bar ? bar->uiCharacterSkillPrefab.Get() : nullptr, SLOT_SKILL);
    if (!view)
        return;
    // The view gets a CharacterSkill created from the assigned skill and level, not an entry of
    // the character's own skill list.
    view->Setup(UICharacterSkillData(CharacterSkill::Create(*skill->skill, skill->level), skill->level),
                GameSession::PlayingCharacter(), -1);
    if (auto* dragging = view->GetComponent<UICharacterSkillDragHandler>())
        dragging->SetupForHotkey(&slot);
    view->Show();
}

// Works as ShowSkill does, but shows the character's item itself, with the inventory and index
// where it lies. ShowSkill and ShowItem each touch only their own view, so a slot that changes
// from one kind to the other needs both calls.
void CharacterHotkeyViews::ShowItem(UICharacterHotkey& slot, const ItemLocation* item) {
    if (!item || !item->characterItem) {
        if (slot.uiCharacterItem)
            slot.uiCharacterItem->Hide();
        return;
    }
    const UICharacterHotkeys* bar = BarOf(slot);
    UICharacterItem* view =
        ViewIn(slot, slot.uiCharacterItem, bar ? bar->uiCharacterItemPrefab.Get() : nullptr, SLOT_ITEM);
    if (!view)
        return;
    view->Setup(UICharacterItemData(item->characterItem, item->inventoryType), GameSession::PlayingCharacter(),
                item->itemIndex);
    if (auto* dragging = view->GetComponent<UICharacterItemDragHandler>())
        dragging->SetupForHotkey(&slot);
    view->Show();
}

bool CharacterHotkeyViews::IsShowingAssignment(const UICharacterHotkey& slot) const {
    // A hidden view stays on the slot, so its presence alone does not mean that something is
    // assigned.
    return IsShown(slot.uiCharacterSkill.Get()) || IsShown(slot.uiCharacterItem.Get());
}

// The item handler is looked for first. If there is one but its view holds no item, the answer is
// empty and no skill handler is tried.
std::optional<HotkeyDragContent> CharacterHotkeyViews::DraggedContent(SceneObject& dragged) const {
    if (auto* items = dragged.GetComponent<UICharacterItemDragHandler>()) {
        const UICharacterItem* view = items->CacheUI();
        if (!view || !view->GetCharacterItem())
            return std::nullopt;
        // sourceHotkey is set only when the drag started in a hotkey slot; from any other place it
        // is null.
        return HotkeyDragContent{.dragHandler = items,
                                 .sourceHotkey = items->Location() == UICharacterItemDragHandler::SourceLocation::Hotkey
                                                     ? items->UIHotkey()
                                                     : nullptr,
                                 .characterItem = view->GetCharacterItem()};
    }
    if (auto* skills = dragged.GetComponent<UICharacterSkillDragHandler>()) {
        const UICharacterSkill* view = skills->CacheUI();
        if (!view || !view->Data().characterSkill)
            return std::nullopt;
        return HotkeyDragContent{.dragHandler = skills,
                                 .sourceHotkey =
                                     skills->Location() == UICharacterSkillDragHandler::SourceLocation::Hotkey
                                         ? skills->UIHotkey()
                                         : nullptr,
                                 .characterSkill = view->Data().characterSkill};
    }
    return std::nullopt;
}

// Returns the number of skills and items offered: 3 skills and 2 items give 5. Without a slot or a
// playing character it returns 0 and leaves the dialog cleared.
int CharacterHotkeyViews::FillAssigner(UICharacterHotkeyAssigner& assigner) {
    ClearAssigner(assigner);
    const UICharacterHotkey* slot = assigner.uiCharacterHotkey;
    IPlayerCharacterData* playing = GameSession::PlayingCharacter();
    if (!slot || !playing)
        return 0;
    auto& skillChoices = *assigner.GetOrAddComponent<UICharacterSkillSelectionManager>();
    auto& itemChoices = *assigner.GetOrAddComponent<UICharacterItemSelectionManager>();
    // The managers outlive this call, so the handlers of an earlier fill are removed first.
    // Otherwise one selection would be assigned once per fill.
    skillChoices.eventOnSelect.RemoveAll(&assigner);
    itemChoices.eventOnSelect.RemoveAll(&assigner);
    // This handler runs after the function has returned, so it captures the assigner and none of
    // the locals.
    skillChoices.eventOnSelect.Add(&assigner, [&assigner](UICharacterSkill* ui) {
        if (ui && ui->Data().characterSkill)
            assigner.OnSelectCharacterSkill(*ui->Data().characterSkill);
    });
    itemChoices.eventOnSelect.Add(&assigner, [&assigner](UICharacterItem* ui) {
        if (ui && ui->GetCharacterItem())
            assigner.OnSelectCharacterItem(*ui->GetCharacterItem());
    });

    // Each entry keeps its index in the character's own list, because filtering shifts positions.
    // If skill 1 of 0, 1 and 2 cannot be assigned, the second choice shown is skill 2, and its
    // view must be set up with 2, not 1.
    std::vector<std::pair<int, CharacterSkillPtr>> skills;
    for (int index = 0; index < playing->Skills().Count(); ++index) {
        const CharacterSkillPtr& skill = playing->Skills()[index];
        if (skill && slot->CanAssignCharacterSkill(*skill))
            skills.emplace_back(index, skill);
    }
    std::vector<std::pair<int, CharacterItemPtr>> items;
    for (int index = 0; index < playing->NonEquipItems().Count(); ++index) {
        const CharacterItemPtr& item = playing->NonEquipItems()[index];
        if (item && !IsEmptySlot(item) && slot->CanAssignCharacterItem(*item))
            items.emplace_back(index, item);
    }
    UIList* skillList = assigner.CacheSkillList();
    UIList* itemList = assigner.CacheItemList();
    // The lists are made on demand and handed to the assigner, so that later fills and
    // ClearAssigner work on the same ones.
    if (!skillList || !itemList) {
        skillList = assigner.AddComponent<UIList>();
        skillList->uiPrefab = const_cast<SceneObject*>(TemplateOf(assigner.uiCharacterSkillPrefab.Get(), CHOICE_SKILL));
        skillList->uiContainer = assigner.uiCharacterSkillContainer;
        itemList = assigner.AddComponent<UIList>();
        itemList->uiPrefab = const_cast<SceneObject*>(TemplateOf(assigner.uiCharacterItemPrefab.Get(), CHOICE_ITEM));
        itemList->uiContainer = assigner.uiCharacterItemContainer;
        assigner.SetCacheLists(skillList, itemList);
    }
    // The callback captures locals by reference, so it may run only during Generate. It also adds
    // the view to the manager, which is what connects it to the selection handler above.
    skillList->Generate(skills, [&](int, const std::pair<int, CharacterSkillPtr>& entry, SceneObject* object) {
        if (UICharacterSkill* ui = object ? object->GetComponent<UICharacterSkill>() : nullptr) {
            ui->Setup(UICharacterSkillData(entry.second), playing, entry.first);
            skillChoices.Add(ui);
        }
    });
    itemList->Generate(items, [&](int, const std::pair<int, CharacterItemPtr>& entry, SceneObject* object) {
        if (UICharacterItem* ui = object ? object->GetComponent<UICharacterItem>() : nullptr) {
            ui->Setup(UICharacterItemData(entry.second, InventoryType::NonEquipItems), playing, entry.first);
            itemChoices.Add(ui);
        }
    });
    return Count(skills) + Count(items);
}

// Deselects while the managers still hold their views, then empties them and hides the lists.
// Managers and lists that do not exist yet are skipped, not created, so clearing an assigner that
// was never filled is allowed.
void CharacterHotkeyViews::ClearAssigner(UICharacterHotkeyAssigner& assigner) {
    DeselectAssigner(assigner);
    if (auto* skills = assigner.GetComponent<UICharacterSkillSelectionManager>())
        skills->Clear();
    if (auto* items = assigner.GetComponent<UICharacterItemSelectionManager>())
        items->Clear();
    if (UIList* list = assigner.CacheSkillList())
        list->HideAll();
    if (UIList* list = assigner.CacheItemList())
        list->HideAll();
}

void CharacterHotkeyViews::DeselectAssigner(UICharacterHotkeyAssigner& assigner) {
    if (auto* skills = assigner.GetComponent<UICharacterSkillSelectionManager>())
        skills->DeselectAll();
    if (auto* items = assigner.GetComponent<UICharacterItemSelectionManager>())
        items->DeselectAll();
}

} // namespace Orvane
