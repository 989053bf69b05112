/*
 * Fills the slots of a hotkey bar from the playing character and runs the aim that the bars share.
 * The aimed slot, its last aim position and the list of joystick handlers are static, so they
 * belong to all bars together, while the id-to-slot map belongs to one bar. SetUsingHotkey begins
 * an aim, Update keeps its position current through either the joystick handlers or the pointer,
 * and FinishHotkeyAimControls ends it. Refreshes come from OnEnable and from the character's
 * change events.
 */
#include "ui/shell/hotkeys/UICharacterHotkeys.h"

#include "control/input/InputManager.h"
#include "control/input/mobile/MobileMovementJoystick.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "ui/character/items/UICharacterItem.h"
#include "ui/character/skills/UICharacterSkill.h"
#include "ui/shell/hotkeys/UICharacterHotkeyAssigner.h"
#include "ui/shell/panels/UIBlockController.h"

namespace Orvane {

void UICharacterHotkeyPair::Describe(TypeBuilder<UICharacterHotkeyPair>& type) {
    type.Field("hotkeyId", &UICharacterHotkeyPair::hotkeyId);
    type.Field("ui", &UICharacterHotkeyPair::ui);
}

void UICharacterHotkeys::Describe(TypeBuilder<UICharacterHotkeys>& type) {
    type.Base<UIBase>();
    type.Field("filterCategories", &UICharacterHotkeys::filterCategories);
    type.Field("doNotIncludeItems", &UICharacterHotkeys::doNotIncludeItems);
    type.Field("filterItemTypes", &UICharacterHotkeys::filterItemTypes);
    type.Field("doNotIncludeSkills", &UICharacterHotkeys::doNotIncludeSkills);
    type.Field("filterSkillTypes", &UICharacterHotkeys::filterSkillTypes);
    type.Field("uiCharacterHotkeyAssigner", &UICharacterHotkeys::uiCharacterHotkeyAssigner);
    type.Field("uiCharacterHotkeys", &UICharacterHotkeys::uiCharacterHotkeys);
    type.Field("uiCharacterSkillPrefab", &UICharacterHotkeys::uiCharacterSkillPrefab);
    type.Field("uiCharacterItemPrefab", &UICharacterHotkeys::uiCharacterItemPrefab);
    type.Field("hotkeyAimJoyStickPrefab", &UICharacterHotkeys::hotkeyAimJoyStickPrefab);
    type.Field("hotkeyCancelArea", &UICharacterHotkeys::hotkeyCancelArea);
}

// Passing null just cancels the running aim. The previous slot is finished as cancelled before the
// new one is stored, so two slots are not aimed at once.
void UICharacterHotkeys::SetUsingHotkey(UICharacterHotkey* hotkey) {
    if (IsAnyHotkeyJoyStickDragging())
        return;
    if (UICharacterHotkey* aimed = _usingHotkey) {
        aimed->FinishAimControls(true, _hotkeyAimPosition);
        _usingHotkey = nullptr;
        _hotkeyAimPosition = {};
    }
    _usingHotkey = hotkey;
    // A channeled ability starts as soon as its aim begins, rather than when the aim is confirmed.
    if (hotkey && hotkey->IsChanneledAbility())
        hotkey->StartChanneledAbility();
}

void UICharacterHotkeys::FinishHotkeyAimControls(bool isCancel) {
    UICharacterHotkey* aimed = _usingHotkey;
    if (!aimed)
        return;
    // The use may start another aim, which must not be wiped out after it.
    const AimPosition aimPosition = std::exchange(_hotkeyAimPosition, {});
    _usingHotkey = nullptr;
    aimed->FinishAimControls(isCancel, aimPosition);
}

bool UICharacterHotkeys::IsAnyHotkeyJoyStickDragging() {
    return std::ranges::any_of(_hotkeyJoysticks, [](const Ref<IHotkeyJoystickEventHandler>& joystick) {
        return joystick && joystick->IsDragging();
    });
}

// References that have become null are dropped first, and a handler that is already listed is not
// added again, since a second entry would step it twice per update.
void UICharacterHotkeys::RegisterHotkeyJoystick(IHotkeyJoystickEventHandler& joystick) {
    std::erase(_hotkeyJoysticks, nullptr);
    if (!Contains(_hotkeyJoysticks, Ref(&joystick)))
        _hotkeyJoysticks.emplace_back(&joystick);
}

void UICharacterHotkeys::UnregisterHotkeyJoystick(IHotkeyJoystickEventHandler& joystick) {
    std::erase(_hotkeyJoysticks, Ref(&joystick));
}

// Created on first use, and again if the earlier object is gone. Zero scale keeps it out of sight
// while the object itself stays active.
UICharacterHotkey& UICharacterHotkeys::OtherHotkey() {
    if (!_otherHotkey) {
        SceneObject* object = World::Create("_OtherHotkey");
        object->SetLocalScale(Vector3(0, 0, 0));
        _otherHotkey = object->AddComponent<UICharacterHotkey>();
    }
    return *_otherHotkey;
}

void UICharacterHotkeys::SetupAndUseOtherHotkey(HotkeyType type, std::string relateId) {
    UICharacterHotkey& other = OtherHotkey();
    // The record has an empty hotkey id because it stands for no slot on a bar. The same hidden
    // slot serves each call, so its previous content is replaced.
    other.SetData(CharacterHotkey::Create("", type, std::move(relateId)));
    other.OnClickUse();
}

UICharacterHotkeySelectionManager& UICharacterHotkeys::CacheSelectionManager() {
    UICharacterHotkeySelectionManager& manager = *GetOrAddComponent<UICharacterHotkeySelectionManager>();
    manager.selectionMode = UISelectionMode::SelectSingle;
    return manager;
}

const std::map<std::string, std::vector<Ref<UICharacterHotkey>>>& UICharacterHotkeys::CacheUICharacterHotkeys() {
    InitCaches();
    return _cacheUICharacterHotkeys;
}

// Runs once per bar, so later edits to `uiCharacterHotkeys` are not picked up. The flag is set
// before the work, so that a call that comes back here during slot setup returns at once.
void UICharacterHotkeys::InitCaches() {
    if (_hasCaches)
        return;
    _hasCaches = true;
    UICharacterHotkeySelectionManager& manager = CacheSelectionManager();
    manager.DeselectSelectedUI();
    manager.Clear();
    for (const UICharacterHotkeyPair& pair : uiCharacterHotkeys) {
        UICharacterHotkey* slot = pair.ui;
        if (pair.hotkeyId.empty() || !slot)
            continue;
        // Slots start unassigned with index -1, which is no position in the character's list.
        // UpdateData later passes the real record and its index.
        slot->Setup(this, uiCharacterHotkeyAssigner, CharacterHotkey::Create(pair.hotkeyId, HotkeyType::None, ""), -1);
        _cacheUICharacterHotkeys[pair.hotkeyId].emplace_back(slot);
        // The count is read before the slot is added, so just the first usable slot is selected.
        // Pairs without an id or a slot do not count.
        const bool isFirst = manager.Count() == 0;
        manager.Add(slot);
        if (isFirst)
            slot->OnClickSelect();
    }
}

void UICharacterHotkeys::UpdateData() {
    InitCaches();
    const BasePlayerCharacterEntity* entity = GameInstance::PlayingCharacterEntity();
    if (!entity)
        return;
    const EntryList<CharacterHotkey>& hotkeys = entity->Hotkeys();
    for (int index = 0; index < hotkeys.Count(); ++index) {
        const CharacterHotkeyPtr& hotkey = hotkeys[index];
        if (!hotkey || hotkey->hotkeyId.empty())
            continue;
        const auto slots = _cacheUICharacterHotkeys.find(hotkey->hotkeyId);
        if (slots == _cacheUICharacterHotkeys.end())
            continue;
        // One record can fill several slots: the pairs ("1", A) and ("1", B) put both A and B
        // under "1", and both are set up with the same index.
        for (UICharacterHotkey* slot : slots->second) {
            if (!slot)
                continue;
            slot->Setup(this, uiCharacterHotkeyAssigner, hotkey, index);
            slot->Show();
        }
    }
}

void UICharacterHotkeys::OnCreate() {
    UIBase::OnCreate();
    // The template itself is switched off; a slot's joystick handler switches on the copy that it
    // makes.
    if (MobileMovementJoystick* prefab = hotkeyAimJoyStickPrefab)
        prefab->Owner().SetActive(false);
}

void UICharacterHotkeys::OnEnable() {
    UpdateData();
    BasePlayerCharacterEntity* entity = GameInstance::PlayingCharacterEntity();
    if (!entity)
        return;
    // The character is remembered because the playing character may be a different one by the time
    // the bar is disabled, and the listeners must come off the one they were added to.
    _watchedCharacter = entity;
    // Takes whatever arguments an event passes and ignores them, so one callback fits all six
    // events. Each of them causes a full refresh.
    const auto refresh = [this](auto&&...) { UpdateData(); };
    entity->onEquipItemsOperation.Add(this, refresh);
    entity->onEquipWeaponSetChange.Add(this, refresh);
    entity->onSelectableWeaponSetsOperation.Add(this, refresh);
    entity->onNonEquipItemsOperation.Add(this, refresh);
    entity->onSkillsOperation.Add(this, refresh);
    entity->onHotkeysOperation.Add(this, refresh);
}

void UICharacterHotkeys::OnDisable() {
    // Clearing the reference in the same step makes a second call, or one after an enable without
    // a character, do nothing.
    BasePlayerCharacterEntity* entity = std::exchange(_watchedCharacter, nullptr);
    if (!entity)
        return;
    entity->onEquipItemsOperation.RemoveAll(this);
    entity->onEquipWeaponSetChange.RemoveAll(this);
    entity->onSelectableWeaponSetsOperation.RemoveAll(this);
    entity->onNonEquipItemsOperation.RemoveAll(this);
    entity->onSkillsOperation.RemoveAll(this);
    entity->onHotkeysOperation.RemoveAll(this);
}

void UICharacterHotkeys::Hide() {
    CacheSelectionManager().DeselectSelectedUI();
    UIBase::Hide();
}

// The two ways of aiming exclude each other: under mobile input the registered handlers confirm or
// cancel the aim, otherwise the pointer does.
void UICharacterHotkeys::Update() {
    if (InputManager::UseMobileInput()) {
        UpdateJoysticks();
        return;
    }
    UpdatePointerAim();
}

void UICharacterHotkeys::UpdateJoysticks() {
    bool isAnyDragging = false;
    // A joystick's step may start or end an aim, so walk a copy.
    const std::vector<Ref<IHotkeyJoystickEventHandler>> joysticks = _hotkeyJoysticks;
    for (IHotkeyJoystickEventHandler* joystick : joysticks) {
        if (!joystick)
            continue;
        // The step comes before the reads below because it renews the handler's aim position and
        // drag state. Just the handler of the aimed slot may pass its position on.
        joystick->UpdateEvent();
        if (UICharacterHotkey* slot = joystick->GetUICharacterHotkey(); slot && slot == _usingHotkey.Get())
            _hotkeyAimPosition = joystick->GetAimPosition();
        isAnyDragging = isAnyDragging || joystick->IsDragging();
    }
    // The drag states were read after the steps, so the cancel area disappears on the same update
    // in which the last drag ends. Tap-driven handlers report no drag and do not bring it up.
    SetActive(hotkeyCancelArea, isAnyDragging);
}

void UICharacterHotkeys::UpdatePointerAim() {
    UICharacterHotkey* aimed = _usingHotkey;
    if (!aimed)
        return;
    // There is no stick here, so the axes are zero. The position is stored before the click is
    // tested, so a confirming click uses the aim of this very update.
    _hotkeyAimPosition = aimed->UpdateAimControls(Vector2(0, 0));
    // A click does not confirm a channeled ability, which is already running, nor does it count
    // while a panel blocks the controller.
    if (InputManager::GetMouseButtonDown(0) && !aimed->IsChanneledAbility() && !UIBlockController::IsBlockController())
        FinishHotkeyAimControls(false);
}

} // namespace Orvane
