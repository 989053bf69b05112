/*
 * Ties together the parts of the guild screen: a member list whose entries carry a role number,
 * role and skill lists with their own selection managers and dialogs, and updaters for the
 * messages, the auto-accept choice and the emblem. Button presses enter through the OnClick
 * methods, while changes to the guild arrive at UpdateGuildUIs with the kind of update and the
 * guild's data. Selection and dialogs are linked, since a dialog that closes also drops the
 * selection behind it. Guild() can return null, so code that reads the guild through it has to
 * check first.
 */
#pragma once

#include "network/messages/UpdateGuildMessage.h"
#include "network/social/GuildData.h"
#include "ui/social/guild/UIGuildCreate.h"
#include "ui/social/guild/UIGuildIconEditing.h"
#include "ui/social/guild/UIGuildRole.h"
#include "ui/social/guild/UIGuildSkill.h"
#include "ui/social/guild/joining/UIGuildList.h"

namespace Orvane {

/// A member of the guild, with the name of their role.
class UIGuildCharacter : public UISocialCharacter {
public:
    UILocaleKeySetting formatKeyGuildRole = UIFormatKeys::UI_FORMAT_SIMPLE;
    Ref<TextWrapper> uiGuildRole;

    static void Describe(TypeBuilder<UIGuildCharacter>& type);

    /// 0 is the leader's.
    uint8_t GuildRole() const { return _guildRole; }

    // The role number is a position in the guild's role list, as UIGuildMemberRoleSetting::Show
    // indexes it, and is passed beside the role's data.
    void Setup(const SocialCharacterData& data, uint8_t guildRole, const GuildRoleData& guildRoleData);

private:
    // Starts as the leader's number, so GuildRole() says nothing about the member until the entry
    // has been given its data.
    uint8_t _guildRole = 0;
};

/// The guild that the playing character has joined: its standing, messages, members, roles and skills.
class UIGuild : public UISocialGroupOf<UIGuildCharacter> {
public:
    UILocaleKeySetting formatKeyGuildName = UIFormatKeys::UI_FORMAT_SIMPLE;
    UILocaleKeySetting formatKeyLeaderName = UIFormatKeys::UI_FORMAT_SOCIAL_LEADER;
    UILocaleKeySetting formatKeyLevel = UIFormatKeys::UI_FORMAT_LEVEL;
    UILocaleKeySetting formatKeySkillPoint = UIFormatKeys::UI_FORMAT_SKILL_POINTS;
    UILocaleKeySetting formatKeyMessage = UIFormatKeys::UI_FORMAT_SIMPLE;
    UILocaleKeySetting formatKeyMessage2 = UIFormatKeys::UI_FORMAT_SIMPLE;
    UILocaleKeySetting formatKeyScore = UIFormatKeys::UI_FORMAT_SIMPLE;
    UILocaleKeySetting formatKeyRank = UIFormatKeys::UI_FORMAT_SIMPLE;
    Ref<UIGuildCreate> uiGuildCreate;
    Ref<UIGuildRoleSetting> uiGuildRoleSetting;
    Ref<UIGuildMemberRoleSetting> uiGuildMemberRoleSetting;
    // The dialog and the list's prefab share one type, so a change to how UIGuildRole draws itself
    // shows up in both.
    Ref<UIGuildRole> uiRoleDialog;
    Ref<UIGuildRole> uiRolePrefab;
    Ref<SceneObject> uiRoleContainer;
    Ref<UIGuildSkill> uiSkillDialog;
    Ref<UIGuildSkill> uiSkillPrefab;
    Ref<SceneObject> uiSkillContainer;
    Ref<UIGuildIcon> uiGuildIcon;
    Ref<TextWrapper> textGuildName;
    Ref<TextWrapper> textLeaderName;
    Ref<TextWrapper> textLevel;
    UIGageValue uiGageExp;
    Ref<TextWrapper> textSkillPoint;
    Ref<TextWrapper> textMessage;
    Ref<InputFieldWrapper> inputFieldMessage;
    Ref<TextWrapper> textMessage2;
    Ref<InputFieldWrapper> inputFieldMessage2;
    Ref<Engine::Toggle> toggleAutoAcceptRequests;
    Ref<Engine::Toggle> toggleNotAutoAcceptRequests;
    Ref<TextWrapper> textScore;
    Ref<TextWrapper> textRank;
    std::vector<Ref<SceneObject>> autoAcceptRequestsObjects;
    std::vector<Ref<SceneObject>> notAutoAcceptRequestsObjects;

    static void Describe(TypeBuilder<UIGuild>& type);

    /// Null without a guild.
    static GuildData* Guild();

    int32_t GetSocialId() const override;
    int32_t GetMaxMemberAmount() const override;
    bool IsLeader(const std::string& characterId) const override;
    bool CanKick(const std::string& characterId) const override;
    bool OwningCharacterIsLeader() const override;
    bool OwningCharacterCanKick() const override;
    bool IsRoleAvailable(uint8_t guildRole) const;

    UIList& RoleList();
    UIList& SkillList();
    UIGuildRoleSelectionManager& RoleSelectionManager();
    UIGuildSkillSelectionManager& SkillSelectionManager();
    UIGuildMessageUpdater& GuildMessageUpdater();
    UIGuildMessage2Updater& GuildMessage2Updater();
    UIGuildAutoAcceptRequestUpdater& GuildAutoAcceptRequestUpdater();
    UIGuildIconUpdater& GuildIconUpdater();

    void OnClickCreateGuild();
    // UIGuildMemberRoleSetting refuses role 0, so its dialog cannot make a member the leader.
    void OnClickChangeLeader();
    void OnClickSetRole();
    void OnClickSetMemberRole();
    void OnClickSetGuildMessage();
    void OnClickSetGuildMessage2();
    void OnClickSetGuildIcon();
    void OnClickLeaveGuild();

protected:
    void UpdateUIs() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateGuildUIs(UpdateGuildMessage::UpdateType updateType, GuildDataPtr guild);
    void OnSelectRole(UIGuildRole* ui);
    void OnDeselectRole(UIGuildRole* ui);
    // Closing the dialog clears the selection, so no role stays selected without its details on
    // screen.
    void OnRoleDialogHide() { RoleSelectionManager().DeselectSelectedUI(); }
    void OnSelectSkill(UIGuildSkill* ui);
    void OnDeselectSkill(UIGuildSkill* ui);
    void OnSkillDialogHide() { SkillSelectionManager().DeselectSelectedUI(); }
    /// Writes a message into its label and field, unless it is what they already hold.
    void ShowMessage(const std::string* message, std::string& cached, const UILocaleKeySetting& format,
                     TextWrapper* label, InputFieldWrapper* field);

    // One remembered text per message. Setting an input field's text replaces what is typed there,
    // so skipping an unchanged message spares a half-written edit.
    std::string _guildMessage;
    std::string _guildMessage2;
    // Roles and skills have a list component each, because a UIList holds a single prefab and a
    // single container.
    Ref<UIList> _roleList;
    Ref<UIList> _skillList;
};

} // namespace Orvane
