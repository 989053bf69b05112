/*
 * Shows a guild role and runs the two dialogs that edit roles: one changes a role's name,
 * permissions and experience share, the other assigns a role to a member. Both dialogs work in the
 * same order. Show fills the widgets and remembers which role or member is meant, then
 * OnClickSetting checks the input and sends a request for that target, so Show has to come first.
 * Invalid input opens an error message and sends nothing. Role numbers are positions in the
 * guild's role list, with 0 kept for the leader.
 */
#include "ui/social/guild/UIGuildRole.h"

#include "engine/widgets/text/Markup.h"
#include "gamedata/GameInstance.h"
#include "gamedata/settings/SocialSystemSetting.h"
#include "network/actions/ClientGuildActions.h"
#include "network/handlers/IClientGuildHandlers.h"
#include "ui/shell/dialogs/UISceneGlobal.h"
#include "ui/social/Requests.h"

#include <charconv>

namespace Orvane {
namespace {

void ShowError(UITextKeys text) {
    if (UISceneGlobal* dialogs = UISceneGlobal::Singleton())
        dialogs->ShowMessageDialog(LanguageManager::GetText(UITextKeys::UI_LABEL_ERROR),
                                   LanguageManager::GetText(text));
}

bool IsOn(const Engine::Toggle* toggle) {
    // A toggle that is not assigned reads as off, so a role saved without that widget is sent
    // without the permission.
    return toggle && toggle->IsOn();
}

void SetOn(Engine::Toggle* toggle, bool isOn) {
    if (toggle)
        toggle->SetIsOn(isOn);
}

/// A whole number from 0 to 255, and nothing else.
std::optional<uint8_t> ReadPercentage(std::string_view text) {
    int value = 0;
    // Parsing stops at the first character that does not fit, so the end pointer has to be
    // compared with the end of the text. "12a" parses as 12 but stops early and is rejected.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The range is checked on the int, before narrowing: 300 cast straight to uint8_t would become
    // 44. "-1" parses well and is turned down here, while "+5" and " 5" already fail in
    // from_chars, which takes neither a plus sign nor leading spaces.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0 || value > 255)
        return std::nullopt;
    return static_cast<uint8_t>(value);
}

} // namespace

void UIGuildRole::Describe(TypeBuilder<UIGuildRole>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("formatKeyRoleName", &UIGuildRole::formatKeyRoleName);
    type.Field("formatKeyShareExpPercentage", &UIGuildRole::formatKeyShareExpPercentage);
    type.Field("textRoleName", &UIGuildRole::textRoleName);
    type.Field("textCanInvite", &UIGuildRole::textCanInvite);
    type.Field("textCanKick", &UIGuildRole::textCanKick);
    type.Field("textCanUseStorage", &UIGuildRole::textCanUseStorage);
    type.Field("textShareExpPercentage", &UIGuildRole::textShareExpPercentage);
    type.Field("canInviteObjects", &UIGuildRole::canInviteObjects);
    type.Field("canKickObjects", &UIGuildRole::canKickObjects);
    type.Field("canUseStorageObjects", &UIGuildRole::canUseStorageObjects);
}

void UIGuildRole::UpdateData() {
    const GuildRoleData& role = Data();
    // Role names are free text typed by players, so markup in them is escaped to appear as plain
    // characters rather than style the label.
    SetText(textRoleName, formatKeyRoleName.Format(Engine::EscapeMarkup(role.roleName)));
    SetText(textCanInvite, LanguageManager::GetText(role.canInvite ? UITextKeys::UI_GUILD_ROLE_CAN_INVITE
                                                                   : UITextKeys::UI_GUILD_ROLE_CANNOT_INVITE));
    SetText(textCanKick, LanguageManager::GetText(role.canKick ? UITextKeys::UI_GUILD_ROLE_CAN_KICK
                                                               : UITextKeys::UI_GUILD_ROLE_CANNOT_KICK));
    SetText(textCanUseStorage,
            LanguageManager::GetText(role.canUseStorage ? UITextKeys::UI_GUILD_ROLE_CAN_USE_STORAGE
                                                        : UITextKeys::UI_GUILD_ROLE_CANNOT_USE_STORAGE));
    SetText(textShareExpPercentage, formatKeyShareExpPercentage.Format(Text::Number(role.shareExpPercentage, "N0")));
    // These objects follow the same flags as the texts above, so a layout can use icons, texts or
    // both.
    SetActive(canInviteObjects, role.canInvite);
    SetActive(canKickObjects, role.canKick);
    SetActive(canUseStorageObjects, role.canUseStorage);
}

void UIGuildRoleSetting::Describe(TypeBuilder<UIGuildRoleSetting>& type) {
    type.Base<UIBase>();
    type.Field("inputFieldRoleName", &UIGuildRoleSetting::inputFieldRoleName);
    type.Field("toggleCanInvite", &UIGuildRoleSetting::toggleCanInvite);
    type.Field("toggleCanKick", &UIGuildRoleSetting::toggleCanKick);
    type.Field("toggleCanUseStorage", &UIGuildRoleSetting::toggleCanUseStorage);
    type.Field("inputFieldShareExpPercentage", &UIGuildRoleSetting::inputFieldShareExpPercentage);
    type.Operation("OnClickSetting", &UIGuildRoleSetting::OnClickSetting);
}

void UIGuildRoleSetting::Show(uint8_t guildRole, const GuildRoleData& guildRoleData) {
    UIBase::Show();
    // Kept for OnClickSetting, because the role data itself does not say which role it belongs to.
    _guildRole = guildRole;
    if (inputFieldRoleName) {
        inputFieldRoleName->SetContentType(ContentType::Standard);
        // The name goes in unescaped, unlike in the labels. Escaped text would be saved back as
        // part of the name.
        inputFieldRoleName->SetText(guildRoleData.roleName);
    }
    SetOn(toggleCanInvite, guildRoleData.canInvite);
    SetOn(toggleCanKick, guildRoleData.canKick);
    SetOn(toggleCanUseStorage, guildRoleData.canUseStorage);
    if (inputFieldShareExpPercentage) {
        inputFieldShareExpPercentage->SetContentType(ContentType::IntegerNumber);
        inputFieldShareExpPercentage->SetText(Text::Number(guildRoleData.shareExpPercentage, "N0"));
    }
}

void UIGuildRoleSetting::OnClickSetting() {
    // A missing name field is treated like an empty name. The name is checked before the share, so
    // when both are wrong only the name's error appears.
    if (!inputFieldRoleName || inputFieldRoleName->GetText().empty()) {
        ShowError(UITextKeys::UI_ERROR_GUILD_ROLE_NAME_TOO_SHORT);
        return;
    }
    const std::optional<uint8_t> share =
        inputFieldShareExpPercentage ? ReadPercentage(inputFieldShareExpPercentage->GetText()) : std::nullopt;
    // Empty text, a missing field and a number outside 0 to 255 all end here with the same
    // message.
    if (!share) {
        ShowError(UITextKeys::UI_ERROR_GUILD_ROLE_SHARE_EXP_NOT_NUMBER);
        return;
    }
    const SocialSystemSetting* setting =
        GameInstance::Singleton() ? GameInstance::Singleton()->GetSocialSystemSetting() : nullptr;
    // The share is capped rather than refused: with a limit of 50, an entry of 80 is sent as 50.
    // Without a setting the limit equals the entry itself, so nothing is cut.
    const uint8_t maxShare = setting ? setting->MaxShareExpPercentage() : *share;
    // The role is sent whole, including values the player did not touch, so the widgets must hold
    // the current role from Show. Hide is handed over with the response handler instead of being
    // called here, so the click alone does not close the dialog.
    Requests::Send(&IClientGuildHandlers::RequestChangeGuildRole,
                   {.guildRole = _guildRole,
                    .guildRoleData = {.roleName = inputFieldRoleName->GetText(),
                                      .canInvite = IsOn(toggleCanInvite),
                                      .canKick = IsOn(toggleCanKick),
                                      .canUseStorage = IsOn(toggleCanUseStorage),
                                      .shareExpPercentage = std::min(*share, maxShare)}},
                   Requests::Answered(this, &ClientGuildActions::ResponseChangeGuildRole, &UIBase::Hide));
}

void UIGuildMemberRoleSetting::Describe(TypeBuilder<UIGuildMemberRoleSetting>& type) {
    type.Base<UIBase>();
    type.Field("formatKeyName", &UIGuildMemberRoleSetting::formatKeyName);
    type.Field("formatKeyLevel", &UIGuildMemberRoleSetting::formatKeyLevel);
    type.Field("uiTextName", &UIGuildMemberRoleSetting::uiTextName);
    type.Field("uiTextLevel", &UIGuildMemberRoleSetting::uiTextLevel);
    type.Field("dropdownRoles", &UIGuildMemberRoleSetting::dropdownRoles);
    type.Operation("OnClickSetting", &UIGuildMemberRoleSetting::OnClickSetting);
}

void UIGuildMemberRoleSetting::Show(std::span<const GuildRoleData> roles, const SocialCharacterData& member,
                                    uint8_t guildRole) {
    UIBase::Show();
    // Only the id is needed later; the name and level are just shown.
    _characterId = member.id;
    SetText(uiTextName,
            formatKeyName.Format(member.characterName.empty() ? LanguageManager::GetUnknowTitle()
                                                              : Engine::EscapeMarkup(member.characterName)));
    SetText(uiTextLevel, formatKeyLevel.Format(Text::Number(member.level, "N0")));
    // Without a dropdown the member is still shown, but OnClickSetting then reads role 0 and
    // refuses to send.
    if (!dropdownRoles)
        return;
    std::vector<DropdownWrapper::OptionData> options;
    // This entry takes the place of the leader's role at index 0, so that each dropdown index
    // equals its role number.
    options.push_back({.text = LanguageManager::GetText(UITextKeys::UI_LABEL_NONE)});
    // Starts at 1 to pass over the leader. Roles {Leader, Officer, Member} become None, Officer,
    // Member, so role 2 is Member in both. An empty role list leaves just None.
    for (size_t role = 1; role < roles.size(); ++role)
        options.push_back({.text = Engine::EscapeMarkup(roles[role].roleName)});
    dropdownRoles->SetOptions(std::move(options));
    // Set after the options, since the value is an index into them. A guildRole of 0 selects None.
    dropdownRoles->SetValue(guildRole);
}

void UIGuildMemberRoleSetting::OnClickSetting() {
    const uint8_t role = dropdownRoles ? static_cast<uint8_t>(dropdownRoles->Value()) : 0;
    // Index 0 is None in the list but the leader's number to the guild, so letting it through
    // would ask for the leader's role.
    if (role == 0) {
        ShowError(UITextKeys::UI_ERROR_INVALID_GUILD_ROLE);
        return;
    }
    Requests::Send(&IClientGuildHandlers::RequestChangeMemberGuildRole, {.memberId = _characterId, .guildRole = role},
                   Requests::Answered(this, &ClientGuildActions::ResponseChangeMemberGuildRole, &UIBase::Hide));
}

} // namespace Orvane
