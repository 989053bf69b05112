#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "gamedata/settings/GuildRoleData.h"
#include "network/social/SocialCharacterData.h"
#include "ui/shell/lists/UISelectionManager.h"
#include "ui/shell/wrappers/DropdownWrapper.h"
#include "ui/shell/wrappers/InputFieldWrapper.h"
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

/// One role of a guild and its rights.
class UIGuildRole : public UISelectionEntry<GuildRoleData> {
public:
    UILocaleKeySetting formatKeyRoleName = UIFormatKeys::UI_FORMAT_SIMPLE;
    UILocaleKeySetting formatKeyShareExpPercentage = UIFormatKeys::UI_FORMAT_SHARE_EXP_PERCENTAGE;
    Ref<TextWrapper> textRoleName;
    Ref<TextWrapper> textCanInvite;
    Ref<TextWrapper> textCanKick;
    Ref<TextWrapper> textCanUseStorage;
    Ref<TextWrapper> textShareExpPercentage;
    std::vector<Ref<SceneObject>> canInviteObjects;
    std::vector<Ref<SceneObject>> canKickObjects;
    std::vector<Ref<SceneObject>> canUseStorageObjects;

    static void Describe(TypeBuilder<UIGuildRole>& type);

protected:
    void UpdateData() override;
};

/// Keeps the selection of a guild's roles.
class UIGuildRoleSelectionManager : public UISelectionManagerOf<GuildRoleData, UIGuildRole> {};

using GuildRoleEvent = Event<const GuildRoleData&>;
using UIGuildRoleEvent = Event<UIGuildRole*>;

/// The leader's form for one role: its name, rights and share of experience.
class UIGuildRoleSetting : public UIBase {
public:
    Ref<InputFieldWrapper> inputFieldRoleName;
    Ref<Engine::Toggle> toggleCanInvite;
    Ref<Engine::Toggle> toggleCanKick;
    Ref<Engine::Toggle> toggleCanUseStorage;
    Ref<InputFieldWrapper> inputFieldShareExpPercentage;

    static void Describe(TypeBuilder<UIGuildRoleSetting>& type);

    using UIBase::Show;
    void Show(uint8_t guildRole, const GuildRoleData& guildRoleData);
    void OnClickSetting();

private:
    uint8_t _guildRole = 0;
};

/// The leader's form that gives one member another role.
class UIGuildMemberRoleSetting : public UIBase {
public:
    UILocaleKeySetting formatKeyName = UIFormatKeys::UI_FORMAT_SIMPLE;
    UILocaleKeySetting formatKeyLevel = UIFormatKeys::UI_FORMAT_LEVEL;
    Ref<TextWrapper> uiTextName;
    Ref<TextWrapper> uiTextLevel;
    /// Option i stands for role i; the leader's role is not for giving.
    Ref<DropdownWrapper> dropdownRoles;

    static void Describe(TypeBuilder<UIGuildMemberRoleSetting>& type);

    using UIBase::Show;
    void Show(std::span<const GuildRoleData> roles, const SocialCharacterData& member, uint8_t guildRole);
    void OnClickSetting();

private:
    std::string _characterId;
};

} // namespace Orvane
