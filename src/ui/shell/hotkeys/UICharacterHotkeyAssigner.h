#pragma once

#include "ui/shell/panels/UIBase.h"

namespace Orvane {

class CharacterItem;
class CharacterSkill;
class UICharacterHotkey;
class UICharacterItem;
class UICharacterSkill;
class UICharacterItemSelectionManager;
class UICharacterSkillSelectionManager;
class UIList;

/// The dialog that puts a skill or an item on one hotkey slot, or clears it. It lists only what the slot accepts.
class UICharacterHotkeyAssigner : public UIBase {
public:
    Ref<UICharacterHotkey> uiCharacterHotkey;
    /// Templates and parents of the entries.
    Ref<UICharacterSkill> uiCharacterSkillPrefab;
    Ref<UICharacterItem> uiCharacterItemPrefab;
    Ref<SceneObject> uiCharacterSkillContainer;
    Ref<SceneObject> uiCharacterItemContainer;
    /// Shown while their list has nothing that the slot accepts.
    Ref<SceneObject> skillListEmptyObject;
    Ref<SceneObject> itemListEmptyObject;
    /// Closes at once when it would list nothing.
    bool autoHideIfNothingToAssign = false;

    static void Describe(TypeBuilder<UICharacterHotkeyAssigner>& type);

    void Setup(UICharacterHotkey* hotkey) { uiCharacterHotkey = hotkey; }
    /// Cancels any aim first. Without a playing character it stays hidden.
    void Show() override;
    void OnShow() override;
    void OnHide() override;

    // What choosing an entry does. Each closes the dialog.
    void OnSelectCharacterSkill(const CharacterSkill& characterSkill);
    void OnSelectCharacterItem(const CharacterItem& characterItem);
    void OnClickUnAssign();

    // Made on first use.
    UIList& CacheSkillList();
    UIList& CacheItemList();
    UICharacterSkillSelectionManager& CacheSkillSelectionManager();
    UICharacterItemSelectionManager& CacheItemSelectionManager();

private:
    Ref<UIList> _cacheSkillList;
    Ref<UIList> _cacheItemList;
};

} // namespace Orvane
