#include "ui/shell/hotkeys/UICharacterHotkeyAssigner.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "ui/character/items/UICharacterItem.h"
#include "ui/character/skills/UICharacterSkill.h"
#include "ui/shell/hotkeys/IHotkeyViews.h"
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
    type.Field("autoHideIfNothingToAssign", &UICharacterHotkeyAssigner::autoHideIfNothingToAssign);
    type.Operation("OnClickUnAssign", &UICharacterHotkeyAssigner::OnClickUnAssign);
}

void UICharacterHotkeyAssigner::SetCacheLists(UIList* skillList, UIList* itemList) {
    _cacheSkillList = skillList;
    _cacheItemList = itemList;
}

void UICharacterHotkeyAssigner::Show() {
    UICharacterHotkeys::SetUsingHotkey(nullptr);
    if (GameInstance::PlayingCharacterEntity()) {
        UIBase::Show();
        return;
    }
    if (IHotkeyViews* views = IHotkeyViews::Current())
        views->ClearAssigner(*this);
}

void UICharacterHotkeyAssigner::OnShow() {
    IHotkeyViews* views = IHotkeyViews::Current();
    const int listed = views && uiCharacterHotkey ? views->FillAssigner(*this) : 0;
    if (autoHideIfNothingToAssign && listed == 0)
        Hide();
}

void UICharacterHotkeyAssigner::OnHide() {
    if (IHotkeyViews* views = IHotkeyViews::Current())
        views->DeselectAssigner(*this);
}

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

void UICharacterHotkeyAssigner::OnClickUnAssign() {
    BasePlayerCharacterEntity* entity = GameInstance::PlayingCharacterEntity();
    if (entity && uiCharacterHotkey)
        entity->UnAssignHotkey(uiCharacterHotkey->HotkeyId());
    Hide();
}

} // namespace Orvane
