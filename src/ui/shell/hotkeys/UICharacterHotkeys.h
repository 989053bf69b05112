#pragma once

#include "gamedata/items/IItem.h"
#include "gamedata/skills/SkillRecords.h"
#include "ui/shell/hotkeys/IHotkeyJoystickEventHandler.h"
#include "ui/shell/hotkeys/UICharacterHotkey.h"

namespace Orvane {

class MobileMovementJoystick;

/// Says which hotkey a slot shows. Several slots may show the same.
struct UICharacterHotkeyPair {
    std::string hotkeyId;
    Ref<UICharacterHotkey> ui;

    static void Describe(TypeBuilder<UICharacterHotkeyPair>& type);
};

/// The hotkey bar. At most one slot of all the bars is being aimed at any time.
class UICharacterHotkeys : public UIBase {
public:
    // What its slots accept. An empty list accepts everything.
    std::vector<std::string> filterCategories;
    bool doNotIncludeItems = false;
    std::vector<ItemType> filterItemTypes{ItemType::Armor,    ItemType::Shield, ItemType::Weapon, ItemType::Potion,
                                          ItemType::Building, ItemType::Pet,    ItemType::Mount,  ItemType::Skill};
    bool doNotIncludeSkills = false;
    std::vector<SkillType> filterSkillTypes{SkillType::Active, SkillType::CraftItem};

    Ref<UICharacterHotkeyAssigner> uiCharacterHotkeyAssigner;
    std::vector<UICharacterHotkeyPair> uiCharacterHotkeys;
    /// Templates of the views inside the slots.
    Ref<UICharacterSkill> uiCharacterSkillPrefab;
    Ref<UICharacterItem> uiCharacterItemPrefab;
    Ref<MobileMovementJoystick> hotkeyAimJoyStickPrefab;
    /// Letting a joystick go over it cancels the aim.
    Ref<SceneObject> hotkeyCancelArea;

    static void Describe(TypeBuilder<UICharacterHotkeys>& type);

    /// The slot that is being aimed, or null, and where it was aimed last.
    static UICharacterHotkey* UsingHotkey() { return _usingHotkey; }
    static const AimPosition& HotkeyAimPosition() { return _hotkeyAimPosition; }
    /// Cancels the running aim and begins that of the slot, if any. It does nothing while a joystick is driving.
    static void SetUsingHotkey(UICharacterHotkey* hotkey);
    /// Ends the running aim, and unless it is cancelled uses the slot.
    static void FinishHotkeyAimControls(bool isCancel);
    static bool IsAnyHotkeyJoyStickDragging();
    /// It stays until it is destroyed.
    static void RegisterHotkeyJoystick(IHotkeyJoystickEventHandler& joystick);
    static void UnregisterHotkeyJoystick(IHotkeyJoystickEventHandler& joystick);

    /// The hidden slot through which what is not on a bar is used.
    static UICharacterHotkey& OtherHotkey();
    static void SetupAndUseOtherHotkey(HotkeyType type, std::string relateId);

    /// Refreshes every slot from the playing character's hotkeys.
    virtual void UpdateData();
    void Hide() override;
    /// The slots that show each hotkey id.
    const std::map<std::string, std::vector<Ref<UICharacterHotkey>>>& CacheUICharacterHotkeys();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    UICharacterHotkeySelectionManager& CacheSelectionManager();
    void InitCaches();
    void UpdateJoysticks();
    static void UpdatePointerAim();

    static inline Ref<UICharacterHotkey> _usingHotkey;
    static inline AimPosition _hotkeyAimPosition;
    static inline Ref<UICharacterHotkey> _otherHotkey;
    static inline std::vector<Ref<IHotkeyJoystickEventHandler>> _hotkeyJoysticks;

    std::map<std::string, std::vector<Ref<UICharacterHotkey>>> _cacheUICharacterHotkeys;
    Ref<BasePlayerCharacterEntity> _watchedCharacter;
    bool _hasCaches = false;
};

} // namespace Orvane
