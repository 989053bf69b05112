/*
 * Turns a slot's hotkey record into something that can be shown, used and aimed. UpdateData looks
 * the record up in the playing character's data, keeps the skill or usable item in _usingSkill and
 * _usingItem, and sets up the views; the aim methods then work from those two fields. The slot
 * being aimed is state that all slots share through UICharacterHotkeys, so OnClickUse and ReadKeys
 * only name a slot there. An ability without custom aim goes straight to Use, which hands the
 * record's type and id to the player controller.
 */
#include "ui/shell/hotkeys/UICharacterHotkey.h"

#include "control/BasePlayerCharacterController.h"
#include "control/input/InputManager.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/items/BaseItem.h"
#include "gamedata/items/ItemRoles.h"
#include "gamedata/skills/BaseSkill.h"
#include "records/caches/CharacterDataCache.h"
#include "records/entries/CharacterSkillUsage.h"
#include "records/rules/CharacterLookups.h"
#include "ui/character/drag/UICharacterItemDragHandler.h"
#include "ui/character/items/UICharacterItem.h"
#include "ui/character/skills/UICharacterSkill.h"
#include "ui/character/skills/UICharacterSkillDragHandler.h"
#include "ui/helpers/RectUtils.h"
#include "ui/shell/hotkeys/UICharacterHotkeyAssigner.h"
#include "ui/shell/hotkeys/UICharacterHotkeys.h"
#include "ui/shell/panels/UIKeys.h"

namespace Orvane {

void UICharacterHotkey::Describe(TypeBuilder<UICharacterHotkey>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("uiCharacterHotkeyAssigner", &UICharacterHotkey::uiCharacterHotkeyAssigner);
    type.Field("uiCharacterSkill", &UICharacterHotkey::uiCharacterSkill);
    type.Field("uiCharacterItem", &UICharacterHotkey::uiCharacterItem);
    type.Field("placeHolders", &UICharacterHotkey::placeHolders);
    type.Field("key", &UICharacterHotkey::key);
    type.Field("buttonName", &UICharacterHotkey::buttonName);
    type.Field("autoAssignItem", &UICharacterHotkey::autoAssignItem);
    type.Operation("OnClickUse", &UICharacterHotkey::OnClickUse);
    type.Operation("OnClick", &UICharacterHotkey::OnClick);
    type.Operation("OnClickAssign", &UICharacterHotkey::OnClickAssign);
}

// An assigner set on the slot itself wins over the bar's, and the first one taken stays on later
// calls. The bar is stored before the data because UpdateData takes its view templates from it.
void UICharacterHotkey::Setup(UICharacterHotkeys* bar, UICharacterHotkeyAssigner* assigner, CharacterHotkeyPtr data,
                              int indexOfData) {
    _bar = bar;
    if (!uiCharacterHotkeyAssigner)
        uiCharacterHotkeyAssigner = assigner;
    _indexOfData = indexOfData;
    SetData(std::move(data));
}

// The level comes from the character's cached skill levels, not from the record. A record that
// names a skill missing from that cache therefore gives nothing, and the slot behaves as empty.
std::optional<UICharacterHotkey::AssignedSkill> UICharacterHotkey::GetAssignedSkill() const {
    const IPlayerCharacterData* character = GameInstance::PlayingCharacter();
    if (!character || !Data() || Data()->type != HotkeyType::Skill)
        return std::nullopt;
    BaseSkill* skill = ValueOr(GameInstance::Skills, BaseGameData::MakeDataId(Data()->relateId));
    if (!skill)
        return std::nullopt;
    const SkillLevels& levels = GetCaches(*character).Skills();
    const auto found = levels.find(skill);
    if (found == levels.end())
        return std::nullopt;
    return AssignedSkill{skill, found->second};
}

// relateId is read in two ways. If its data id is a known item definition, the first matching
// stack in the bag is taken: a stack found at index 3 gives NonEquipItems, 3 and that entry, and
// an index below 0 means that none is left. Otherwise relateId is looked up as the id of one
// particular item.
std::optional<ItemLocation> UICharacterHotkey::GetAssignedItem() const {
    const IPlayerCharacterData* character = GameInstance::PlayingCharacter();
    if (!character || !Data() || Data()->type != HotkeyType::Item)
        return std::nullopt;
    const int32_t dataId = BaseGameData::MakeDataId(Data()->relateId);
    if (ValueOr(GameInstance::Items, dataId)) {
        const int index = IndexOfNonEquipItem(*character, dataId);
        if (index < 0)
            return std::nullopt;
        return ItemLocation{.inventoryType = InventoryType::NonEquipItems,
                            .itemIndex = index,
                            .characterItem = character->NonEquipItems()[index]};
    }
    return FindItemById(*character, Data()->relateId);
}

// Reads the views and not the record, so a slot that has an assignment but no view to show it in
// counts as unassigned.
bool UICharacterHotkey::IsAssigned() const {
    UICharacterSkill* skill = uiCharacterSkill;
    UICharacterItem* item = uiCharacterItem;
    return (skill && skill->IsVisible()) || (item && item->IsVisible());
}

// An item must pass both filters, and an empty filter lets everything through. With no categories
// and one item type set, for example, the type alone decides. A slot without a bar accepts
// nothing.
bool UICharacterHotkey::CanAssignCharacterItem(const CharacterItem& characterItem) const {
    const UICharacterHotkeys* bar = Bar();
    if (!bar || bar->doNotIncludeItems || IsEmptySlot(characterItem))
        return false;
    const BaseItem* item = characterItem.GetItem();
    if (!bar->filterCategories.empty() && !Contains(bar->filterCategories, item->Category()))
        return false;
    return bar->filterItemTypes.empty() || Contains(bar->filterItemTypes, item->GetItemType());
}

bool UICharacterHotkey::CanAssignCharacterSkill(const CharacterSkill& characterSkill) const {
    const UICharacterHotkeys* bar = Bar();
    const IPlayerCharacterData* character = GameInstance::PlayingCharacter();
    // The shared empty record is recognised by its address, not by its contents.
    if (!bar || bar->doNotIncludeSkills || !character || &characterSkill == CharacterSkill::Empty().get())
        return false;
    const BaseSkill* skill = characterSkill.GetSkill();
    if (!skill || !skill->IsAvailable(*character))
        return false;
    if (!bar->filterCategories.empty() && !Contains(bar->filterCategories, skill->Category()))
        return false;
    return bar->filterSkillTypes.empty() || Contains(bar->filterSkillTypes, skill->GetSkillType());
}

void UICharacterHotkey::OnEnable() {
    BaseUISelectionEntry::OnEnable();
    if (BasePlayerCharacterEntity* entity = GameInstance::PlayingCharacterEntity()) {
        // The entity is remembered because the playing character can be a different one by the
        // time of OnDisable, and the handler has to come off the entity that it was added to.
        _watchedCharacter = entity;
        entity->onNonEquipItemsOperation.Add(this, [this](Engine::ListOperation, int) { AutoAssignItem(); });
    }
}

void UICharacterHotkey::OnDisable() {
    BaseUISelectionEntry::OnDisable();
    if (BasePlayerCharacterEntity* entity = std::exchange(_watchedCharacter, nullptr))
        entity->onNonEquipItemsOperation.RemoveAll(this);
}

void UICharacterHotkey::AutoAssignItem() {
    const IPlayerCharacterData* character = GameInstance::PlayingCharacter();
    BasePlayerCharacterEntity* entity = GameInstance::PlayingCharacterEntity();
    // Emptiness is judged by the lookups and not by the record's type. A slot whose record still
    // names an item that has run out is therefore filled again.
    if (!autoAssignItem || !character || !entity || GetAssignedSkill() || GetAssignedItem())
        return;
    for (const CharacterItemPtr& item : character->NonEquipItems()) {
        if (item && CanAssignCharacterItem(*item)) {
            entity->AssignItemHotkey(HotkeyId(), *item);
            // Without this return, each further acceptable item would be assigned to the same slot
            // in turn.
            return;
        }
    }
}

// Both run whatever the record's type is. For a skill record the item lookup finds nothing, which
// clears _usingItem and hides the item view; that is how a slot switches from an item to a skill.
void UICharacterHotkey::UpdateData() {
    UpdateSkillView();
    UpdateItemView();
}

// The view parameter refers to the slot's own field, so an instance is made once and then reused.
// A view that is already set is returned even without a prefab; with neither, the result is null
// and the caller stops there.
template <class View>
View* UICharacterHotkey::CreateView(Ref<View>& view, const View* prefab) {
    if (!view && prefab) {
        view = Instantiate(*prefab, &Owner());
        GenericUtils::SetAndStretchToParentSize(UiRect::Of(view->Owner()), UiRect::Of(Owner()));
        // Behind the slot's own key and frame.
        view->Owner().MoveToFirstSibling();
    }
    return view;
}

void UICharacterHotkey::UpdateSkillView() {
    const std::optional<AssignedSkill> skill = GetAssignedSkill();
    // Set before the view is looked for, so that keys and aiming also work on a slot without a
    // view. With no skill it becomes a null skill at level 0, which AimController turns down.
    _usingSkill = skill.value_or(AssignedSkill{});
    UICharacterSkill* view = CreateView(uiCharacterSkill, _bar ? _bar->uiCharacterSkillPrefab.Get() : nullptr);
    if (!view)
        return;
    ICharacterData* character = GameInstance::PlayingCharacter();
    if (!skill || !character) {
        view->Hide();
        return;
    }
    view->Setup(UICharacterSkillData(*skill->skill, skill->level), character,
                IndexOfSkill(*character, skill->skill->DataId()));
    view->Show();
    if (auto* dragHandler = view->GetComponent<UICharacterSkillDragHandler>())
        dragHandler->SetupForHotkey(this);
}

void UICharacterHotkey::UpdateItemView() {
    const std::optional<ItemLocation> item = GetAssignedItem();
    // Only using and aiming depend on this field. The view below is set up from the item's
    // location, so an item with no usable form is still shown.
    _usingItem = item && item->characterItem ? item->characterItem->GetUsableItem() : nullptr;
    UICharacterItem* view = CreateView(uiCharacterItem, _bar ? _bar->uiCharacterItemPrefab.Get() : nullptr);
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
        dragHandler->SetupForHotkey(this);
}

// An item counts only when it has custom aim controls; without them the result is null, so the
// slot is neither aimed nor channeled and a press uses the item at once. A skill needs at least
// level 1 and must be active.
ICustomAimController* UICharacterHotkey::AimController() const {
    if (_usingItem && _usingItem->HasCustomAimControls())
        return _usingItem;
    if (_usingSkill.skill && _usingSkill.level >= 1 && _usingSkill.skill->IsActive())
        return _usingSkill.skill;
    return nullptr;
}

bool UICharacterHotkey::HasCustomAimControls() const {
    const ICustomAimController* controller = AimController();
    return controller && controller->HasCustomAimControls();
}

bool UICharacterHotkey::IsChanneledAbility() const {
    const ICustomAimController* controller = AimController();
    return controller && controller->IsChanneledAbility();
}

AimPosition UICharacterHotkey::UpdateAimControls(Vector2 axes) {
    ICustomAimController* controller = AimController();
    if (!controller)
        return {};
    // An item is aimed with level 0, a skill with its cached level: a skill held at level 3 passes
    // 3.
    return controller->UpdateAimControls(axes, controller == _usingItem ? 0 : _usingSkill.level);
}

// The ability is told of the end whether the aim was cancelled or not. A channeled one is finished
// by that call and never reaches Use; any other goes on to Use with the aimed position, unless the
// aim was cancelled.
void UICharacterHotkey::FinishAimControls(bool isCancel, AimPosition aimPosition) {
    // The record has a single type, so at most one of the two is set. The casts give both branches
    // the same pointer type.
    ICustomAimController* controller = _usingSkill.skill ? static_cast<ICustomAimController*>(_usingSkill.skill)
                                                         : static_cast<ICustomAimController*>(_usingItem);
    if (controller) {
        controller->FinishAimControls(isCancel);
        if (controller->IsChanneledAbility())
            return;
    }
    if (!isCancel)
        Use(aimPosition);
}

void UICharacterHotkey::Update() {
    BaseUISelectionEntry::Update();
    // Looked up anew every frame, so the placeholders follow the character's data without waiting
    // for UpdateData. Slots without placeholders skip the lookups.
    if (!placeHolders.empty())
        SetActive(placeHolders, !GetAssignedSkill() && !GetAssignedItem());
    // Letters typed into an input field must not fire the slots bound to those keys.
    if (GenericUtils::IsFocusInputField())
        return;
    ReadKeys();
}

// An ordinary ability reacts to the frame in which the key or button goes down, a channeled one to
// how long it is held.
void UICharacterHotkey::ReadKeys() {
    const bool hasKey = key != Engine::KeyCode::None;
    const bool hasButton = !buttonName.empty();
    if (IsChanneledAbility()) {
        const bool isHeld = (hasKey && InputManager::GetKey(key)) || (hasButton && InputManager::GetButton(buttonName));
        // The flag reduces the held state to its two edges. With the key down for ten frames, the
        // first starts the aim, the other nine do nothing, and the first frame after the release
        // finishes it.
        if (isHeld && !_channeledActionStarted) {
            _channeledActionStarted = true;
            UICharacterHotkeys::SetUsingHotkey(this);
        } else if (!isHeld && _channeledActionStarted) {
            _channeledActionStarted = false;
            UICharacterHotkeys::FinishHotkeyAimControls(false);
        }
        return;
    }
    if ((hasKey && InputManager::GetKeyDown(key)) || (hasButton && InputManager::GetButtonDown(buttonName)))
        OnClickUse();
}

void UICharacterHotkey::OnClickUse() {
    if (uiCharacterHotkeyAssigner && uiCharacterHotkeyAssigner->IsVisible())
        return;
    // A channeled ability lasts as long as its key is held, which a click cannot express; ReadKeys
    // starts and ends it.
    if (IsChanneledAbility())
        return;
    // The aim of another slot is dropped and the press then carries on here: pressing slot 2 while
    // slot 1 is aiming ends that aim and uses or aims slot 2.
    if (const UICharacterHotkey* aimed = UICharacterHotkeys::UsingHotkey()) {
        const bool wasThis = aimed == this;
        UICharacterHotkeys::SetUsingHotkey(nullptr);
        // Pressing the aimed slot again only takes its aim back.
        if (wasThis)
            return;
    }
    const IPlayerCharacterData* character = GameInstance::PlayingCharacter();
    // A skill that already has a usage record on the character is neither aimed nor used. The test
    // follows the step above, so such a press still ends another slot's aim.
    if (_usingSkill.skill && character &&
        IndexOfSkillUsage(*character, _usingSkill.skill->DataId(), SkillUsageType::Skill) >= 0)
        return;
    if (HasCustomAimControls()) {
        UICharacterHotkeys::SetUsingHotkey(this);
        return;
    }
    Use({});
}

void UICharacterHotkey::Use(const AimPosition& aimPosition) {
    BasePlayerCharacterController* controller = BasePlayerCharacterController::Singleton();
    // Repeated here because Use is public and can be reached without going through OnClickUse.
    if (IsChanneledAbility() || !controller || !Data())
        return;
    controller->UseHotkey(Data()->type, Data()->relateId, aimPosition);
}

void UICharacterHotkey::OnClick() {
    // An empty slot has nothing to use: a click on it offers what can go there.
    if (!Data() || Data()->type == HotkeyType::None)
        OnClickAssign();
    else
        OnClickUse();
}

void UICharacterHotkey::OnClickAssign() {
    // The slot is set before Show, since OnShow filters its lists by it. Without an assigner the
    // click does nothing.
    if (UICharacterHotkeyAssigner* assigner = uiCharacterHotkeyAssigner) {
        assigner->Setup(this);
        assigner->Show();
    }
}

} // namespace Orvane
