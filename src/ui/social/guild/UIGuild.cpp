/*
 * Drives the guild window: the guild's labels, its members, roles and skills, and the leader's
 * actions on them. The labels read GameInstance::JoinedGuild and the lists read the guild handed
 * to UpdateGuildUIs, which runs on enabling and on each onNotifyGuildUpdated. The click handlers
 * open a dialog, run an updater component or ask for confirmation before sending a request; the
 * window then follows with the next notification. Selection managers, lists and updaters are
 * created on the window's own object when first needed.
 */
#include "ui/social/guild/UIGuild.h"

#include "engine/widgets/text/Markup.h"
#include "gamedata/GameInstance.h"
#include "gamedata/settings/SocialSystemSetting.h"
#include "network/actions/ClientGuildActions.h"
#include "network/handlers/IClientGuildHandlers.h"
#include "network/social/GuildOptions.h"
#include "records/IPlayerCharacterData.h"
#include "ui/social/Requests.h"

namespace Orvane {
namespace {

std::string PlayingCharacterId() {
    const IPlayerCharacterData* character = GameInstance::PlayingCharacter();
    return character ? character->Id() : "";
}

// Gets the component from the owner or adds it to the owner's object, so the layout may supply a
// configured one and repeated calls give the same instance.
template <class T>
T& OwnComponent(Component& owner) {
    T* found = owner.GetComponent<T>();
    return found ? *found : *owner.Owner().AddComponent<T>();
}

template <class Manager>
Manager& SingleSelection(Component& owner) {
    Manager& manager = OwnComponent<Manager>(owner);
    // Set on each call, so a manager that came with another mode still selects one entry at a
    // time, as the dialogs expect.
    manager.selectionMode = UISelectionMode::SelectSingle;
    return manager;
}

UIList& ListOf(Ref<UIList>& list, Component& owner, const Component* prefab, SceneObject* container) {
    // The list is built on the first call only. Prefab and container are read then, so assigning
    // others later has no effect, and a list already set is used as it is.
    if (!list) {
        list = owner.Owner().AddComponent<UIList>();
        list->uiPrefab = prefab ? &prefab->Owner() : nullptr;
        list->uiContainer = container;
    }
    return *list;
}

} // namespace

void UIGuildCharacter::Describe(TypeBuilder<UIGuildCharacter>& type) {
    type.Base<UISocialCharacter>();
    type.Field("formatKeyGuildRole", &UIGuildCharacter::formatKeyGuildRole);
    type.Field("uiGuildRole", &UIGuildCharacter::uiGuildRole);
}

// The role number is kept beside the character's data, and the label shows the role's name,
// escaped so that tags in it appear as text.
void UIGuildCharacter::Setup(const SocialCharacterData& data, uint8_t guildRole, const GuildRoleData& guildRoleData) {
    SetData(data);
    _guildRole = guildRole;
    SetText(uiGuildRole, formatKeyGuildRole.Format(Engine::EscapeMarkup(guildRoleData.roleName)));
}

void UIGuild::Describe(TypeBuilder<UIGuild>& type) {
    type.Base<UISocialGroupOf<UIGuildCharacter>>();
    type.Field("formatKeyGuildName", &UIGuild::formatKeyGuildName);
    type.Field("formatKeyLeaderName", &UIGuild::formatKeyLeaderName);
    type.Field("formatKeyLevel", &UIGuild::formatKeyLevel);
    type.Field("formatKeySkillPoint", &UIGuild::formatKeySkillPoint);
    type.Field("formatKeyMessage", &UIGuild::formatKeyMessage);
    type.Field("formatKeyMessage2", &UIGuild::formatKeyMessage2);
    type.Field("formatKeyScore", &UIGuild::formatKeyScore);
    type.Field("formatKeyRank", &UIGuild::formatKeyRank);
    type.Field("uiGuildCreate", &UIGuild::uiGuildCreate);
    type.Field("uiGuildRoleSetting", &UIGuild::uiGuildRoleSetting);
    type.Field("uiGuildMemberRoleSetting", &UIGuild::uiGuildMemberRoleSetting);
    type.Field("uiRoleDialog", &UIGuild::uiRoleDialog);
    type.Field("uiRolePrefab", &UIGuild::uiRolePrefab);
    type.Field("uiRoleContainer", &UIGuild::uiRoleContainer);
    type.Field("uiSkillDialog", &UIGuild::uiSkillDialog);
    type.Field("uiSkillPrefab", &UIGuild::uiSkillPrefab);
    type.Field("uiSkillContainer", &UIGuild::uiSkillContainer);
    type.Field("uiGuildIcon", &UIGuild::uiGuildIcon);
    type.Field("textGuildName", &UIGuild::textGuildName);
    type.Field("textLeaderName", &UIGuild::textLeaderName);
    type.Field("textLevel", &UIGuild::textLevel);
    type.Field("uiGageExp", &UIGuild::uiGageExp);
    type.Field("textSkillPoint", &UIGuild::textSkillPoint);
    type.Field("textMessage", &UIGuild::textMessage);
    type.Field("inputFieldMessage", &UIGuild::inputFieldMessage);
    type.Field("textMessage2", &UIGuild::textMessage2);
    type.Field("inputFieldMessage2", &UIGuild::inputFieldMessage2);
    type.Field("toggleAutoAcceptRequests", &UIGuild::toggleAutoAcceptRequests);
    type.Field("toggleNotAutoAcceptRequests", &UIGuild::toggleNotAutoAcceptRequests);
    type.Field("textScore", &UIGuild::textScore);
    type.Field("textRank", &UIGuild::textRank);
    type.Field("autoAcceptRequestsObjects", &UIGuild::autoAcceptRequestsObjects);
    type.Field("notAutoAcceptRequestsObjects", &UIGuild::notAutoAcceptRequestsObjects);
    type.Operation("OnClickCreateGuild", &UIGuild::OnClickCreateGuild);
    type.Operation("OnClickChangeLeader", &UIGuild::OnClickChangeLeader);
    type.Operation("OnClickSetRole", &UIGuild::OnClickSetRole);
    type.Operation("OnClickSetMemberRole", &UIGuild::OnClickSetMemberRole);
    type.Operation("OnClickSetGuildMessage", &UIGuild::OnClickSetGuildMessage);
    type.Operation("OnClickSetGuildMessage2", &UIGuild::OnClickSetGuildMessage2);
    type.Operation("OnClickSetGuildIcon", &UIGuild::OnClickSetGuildIcon);
    type.Operation("OnClickLeaveGuild", &UIGuild::OnClickLeaveGuild);
}

// Null while no guild is joined. The pointer does not own the guild, so fetch it anew rather than
// keep it across updates.
GuildData* UIGuild::Guild() {
    return GameInstance::JoinedGuild.get();
}

int32_t UIGuild::GetSocialId() const {
    const IPlayerCharacterData* character = GameInstance::PlayingCharacter();
    return character ? character->GuildId() : 0;
}

int32_t UIGuild::GetMaxMemberAmount() const {
    return Guild() ? Guild()->MaxMember() : 0;
}

// False without a guild, so the click handlers that ask for the leader do nothing then.
bool UIGuild::IsLeader(const std::string& characterId) const {
    return Guild() && Guild()->IsLeader(characterId);
}

bool UIGuild::CanKick(const std::string& characterId) const {
    return Guild() && Guild()->CanKick(characterId);
}

bool UIGuild::OwningCharacterIsLeader() const {
    return IsLeader(PlayingCharacterId());
}

bool UIGuild::OwningCharacterCanKick() const {
    return CanKick(PlayingCharacterId());
}

bool UIGuild::IsRoleAvailable(uint8_t guildRole) const {
    return Guild() && Guild()->IsRoleAvailable(guildRole);
}

UIList& UIGuild::RoleList() {
    return ListOf(_roleList, *this, uiRolePrefab.Get(), uiRoleContainer);
}

UIList& UIGuild::SkillList() {
    return ListOf(_skillList, *this, uiSkillPrefab.Get(), uiSkillContainer);
}

UIGuildRoleSelectionManager& UIGuild::RoleSelectionManager() {
    return SingleSelection<UIGuildRoleSelectionManager>(*this);
}

UIGuildSkillSelectionManager& UIGuild::SkillSelectionManager() {
    return SingleSelection<UIGuildSkillSelectionManager>(*this);
}

UIGuildMessageUpdater& UIGuild::GuildMessageUpdater() {
    UIGuildMessageUpdater& updater = OwnComponent<UIGuildMessageUpdater>(*this);
    // Assigned on each call, so the updater works on the field the window has now, even if the
    // component existed before.
    updater.inputField = inputFieldMessage;
    return updater;
}

UIGuildMessage2Updater& UIGuild::GuildMessage2Updater() {
    UIGuildMessage2Updater& updater = OwnComponent<UIGuildMessage2Updater>(*this);
    updater.inputField = inputFieldMessage2;
    return updater;
}

UIGuildAutoAcceptRequestUpdater& UIGuild::GuildAutoAcceptRequestUpdater() {
    UIGuildAutoAcceptRequestUpdater& updater = OwnComponent<UIGuildAutoAcceptRequestUpdater>(*this);
    updater.toggle = toggleAutoAcceptRequests;
    return updater;
}

UIGuildIconUpdater& UIGuild::GuildIconUpdater() {
    UIGuildIconUpdater& updater = OwnComponent<UIGuildIconUpdater>(*this);
    updater.uiGuildIcon = uiGuildIcon;
    return updater;
}

// Draws one guild message in its label and its input field, with cached holding the text drawn
// last. Guild updates also come for other reasons, and rewriting the field each time would wipe
// what the leader is typing. With "Hi" cached, an update that still carries "Hi" leaves both
// alone, while "Bye" replaces label and field.
void UIGuild::ShowMessage(const std::string* message, std::string& cached, const UILocaleKeySetting& format,
                          TextWrapper* label, InputFieldWrapper* field) {
    if (!message) {
        // Forgotten with the labels, so that a guild joined again shows its messages.
        cached.clear();
        SetText(label, format.Format(""));
        if (field)
            field->SetText("");
        return;
    }
    if (*message == cached)
        return;
    cached = *message;
    // The label gets the escaped text so that tags show as written; the field gets the raw text,
    // as escapes would otherwise end up in the edited message.
    SetText(label, format.Format(Engine::EscapeMarkup(cached)));
    if (field)
        field->SetText(cached);
}

void UIGuild::UpdateUIs() {
    const GuildData* guild = Guild();
    if (uiGuildIcon) {
        const GuildOptions options = guild ? GuildOptions::FromJson(guild->options) : GuildOptions{};
        uiGuildIcon->SetDataByDataId(options.iconDataId);
    }
    SetText(textGuildName, formatKeyGuildName.Format(guild ? Engine::EscapeMarkup(guild->guildName)
                                                           : LanguageManager::GetUnknowTitle()));
    SetText(textLeaderName, formatKeyLeaderName.Format(guild ? Engine::EscapeMarkup(guild->GetLeader().characterName)
                                                             : LanguageManager::GetUnknowTitle()));
    SetText(textLevel, formatKeyLevel.Format(Text::Number(guild ? guild->level : 0, "N0")));
    // A positive value means there is a next level to fill the bar towards; otherwise the branch
    // below turns to the experience table.
    if (guild && guild->GetNextLevelExp() > 0) {
        uiGageExp.Update(guild->exp, guild->GetNextLevelExp());
    } else {
        const SocialSystemSetting* setting =
            GameInstance::Singleton() ? GameInstance::Singleton()->GetSocialSystemSetting() : nullptr;
        const std::vector<int32_t> empty;
        const std::vector<int32_t>& table = setting ? setting->GuildExpTree() : empty;
        // At level 5 the position is 3, and with more than three entries in the table the bar
        // shows table[3] of table[3], so it is full. Without a guild the position is -1 and the
        // bar gets 0 of 0, as it does without a setting, when the table is empty.
        const int position = guild ? guild->level - 2 : -1;
        if (guild && position > 0 && position < Engine::Count(table))
            uiGageExp.Update(table[position], table[position]);
        else
            uiGageExp.Update(0, 0);
    }
    SetText(textSkillPoint, formatKeySkillPoint.Format(Text::Number(guild ? guild->skillPoint : 0, "N0")));
    ShowMessage(guild ? &guild->guildMessage : nullptr, _guildMessage, formatKeyMessage, textMessage,
                inputFieldMessage);
    ShowMessage(guild ? &guild->guildMessage2 : nullptr, _guildMessage2, formatKeyMessage2, textMessage2,
                inputFieldMessage2);
    // False without a guild as well, so the objects for manual acceptance are the ones shown then.
    const bool autoAccept = guild && guild->autoAcceptRequests;
    // Silently, since the layout may send the toggle's changes to the server.
    if (toggleAutoAcceptRequests)
        toggleAutoAcceptRequests->SetIsOnWithoutNotify(autoAccept);
    if (toggleNotAutoAcceptRequests)
        toggleNotAutoAcceptRequests->SetIsOnWithoutNotify(!autoAccept);
    SetActive(autoAcceptRequestsObjects, autoAccept);
    SetActive(notAutoAcceptRequestsObjects, !autoAccept);
    SetText(textScore, formatKeyScore.Format(Text::Number(guild ? guild->score : 0, "N0")));
    // Rank 0 is shown as N/A, the same as having no guild.
    SetText(textRank,
            formatKeyRank.Format(guild && guild->rank != 0 ? Text::Number(guild->rank, "N0") : std::string("N/A")));
    UISocialGroupOf::UpdateUIs();
}

// The kind of update is ignored: each call with a guild redraws the labels and rebuilds all three
// lists, so nothing depends on which updates came before.
void UIGuild::UpdateGuildUIs(UpdateGuildMessage::UpdateType, GuildDataPtr guild) {
    if (!guild) {
        // The lists stay as they were, but no label may go on showing the guild that was left.
        UpdateUIs();
        return;
    }
    memberAmount = guild->CountMember();
    UpdateUIs();
    const std::vector<SocialCharacterData> members = guild->GetSortedMembers();
    // Parallel to members: roles[i] belongs to members[i], so the roles must be taken from this
    // same sorted list.
    const std::vector<uint8_t> roles = guild->GetSortedMemberRoles(members);
    Rebuild(members);
    for (int index = 0; index < Engine::Count(members); ++index) {
        // The rows are looked up by their index in members, so this has to follow Rebuild. Setup
        // then adds the role, which Rebuild was not given.
        if (UIGuildCharacter* row = Cast<UIGuildCharacter>(MemberSelectionManager().Get(index)))
            row->Setup(members[index], roles[index], guild->GetRole(roles[index]));
    }
    // The place in this list doubles as the role number in OnClickSetRole, so the roles must stay
    // in GetRoles() order, unfiltered.
    RoleSelectionManager().Rebuild(
        RoleList(), guild->GetRoles(), [](int, const GuildRoleData& role, UIGuildRole& view) { view.SetData(role); },
        [](const GuildRoleData&) { return 0; });
    std::vector<UIGuildSkillData> skills;
    // Walks the game's skills rather than the guild's, so each one is listed with the level this
    // guild has in it.
    for (const auto& [dataId, skill] : GameInstance::GuildSkills)
        skills.push_back({skill, guild->GetSkillLevel(dataId)});
    SkillSelectionManager().Rebuild(
        SkillList(), skills, [](int, const UIGuildSkillData& skill, UIGuildSkill& view) { view.SetData(skill); },
        [](const UIGuildSkillData& skill) { return skill.guildSkill; });
}

// Each handler is removed before it is added, so enabling the window again leaves one subscription
// apiece. The dialogs need this in particular, because OnDeselectRole and OnDeselectSkill add
// their onHide handler whenever they run with a dialog.
void UIGuild::OnEnable() {
    UISocialGroupOf::OnEnable();
    UIGuildRoleSelectionManager& roles = RoleSelectionManager();
    roles.eventOnSelect.Remove(this, &UIGuild::OnSelectRole);
    roles.eventOnSelect.Add(this, &UIGuild::OnSelectRole);
    roles.eventOnDeselect.Remove(this, &UIGuild::OnDeselectRole);
    roles.eventOnDeselect.Add(this, &UIGuild::OnDeselectRole);
    UIGuildSkillSelectionManager& skills = SkillSelectionManager();
    skills.eventOnSelect.Remove(this, &UIGuild::OnSelectSkill);
    skills.eventOnSelect.Add(this, &UIGuild::OnSelectSkill);
    skills.eventOnDeselect.Remove(this, &UIGuild::OnDeselectSkill);
    skills.eventOnDeselect.Add(this, &UIGuild::OnDeselectSkill);
    if (uiRoleDialog) {
        uiRoleDialog->onHide.Remove(this, &UIGuild::OnRoleDialogHide);
        uiRoleDialog->onHide.Add(this, &UIGuild::OnRoleDialogHide);
    }
    if (uiSkillDialog) {
        uiSkillDialog->onHide.Remove(this, &UIGuild::OnSkillDialogHide);
        uiSkillDialog->onHide.Add(this, &UIGuild::OnSkillDialogHide);
    }
    // Draws what is known already, since a notification may not come for a while. The update type
    // does not matter to the method.
    UpdateGuildUIs(UpdateGuildMessage::UpdateType::Create, GameInstance::JoinedGuild);
    ClientGuildActions::onNotifyGuildUpdated.Remove(this, &UIGuild::UpdateGuildUIs);
    ClientGuildActions::onNotifyGuildUpdated.Add(this, &UIGuild::UpdateGuildUIs);
}

void UIGuild::OnDisable() {
    UISocialGroupOf::OnDisable();
    if (uiGuildCreate)
        uiGuildCreate->Hide();
    if (uiRoleDialog)
        uiRoleDialog->onHide.Remove(this, &UIGuild::OnRoleDialogHide);
    if (uiSkillDialog)
        uiSkillDialog->onHide.Remove(this, &UIGuild::OnSkillDialogHide);
    RoleSelectionManager().DeselectSelectedUI();
    SkillSelectionManager().DeselectSelectedUI();
    ClientGuildActions::onNotifyGuildUpdated.Remove(this, &UIGuild::UpdateGuildUIs);
}

void UIGuild::OnSelectRole(UIGuildRole* ui) {
    // Without a dialog the entry still stays selected, which is enough for OnClickSetRole.
    if (!uiRoleDialog)
        return;
    uiRoleDialog->selectionManager = &RoleSelectionManager();
    uiRoleDialog->SetData(ui->Data());
    uiRoleDialog->Show();
}

void UIGuild::OnDeselectRole(UIGuildRole*) {
    if (!uiRoleDialog)
        return;
    // Detached around Hide, so that closing the dialog because of a deselection does not call
    // OnRoleDialogHide in the middle of it; attached again for the times the dialog is closed by
    // other means.
    uiRoleDialog->onHide.Remove(this, &UIGuild::OnRoleDialogHide);
    uiRoleDialog->Hide();
    uiRoleDialog->onHide.Add(this, &UIGuild::OnRoleDialogHide);
}

void UIGuild::OnSelectSkill(UIGuildSkill* ui) {
    if (!uiSkillDialog)
        return;
    uiSkillDialog->selectionManager = &SkillSelectionManager();
    uiSkillDialog->SetData(ui->Data());
    uiSkillDialog->Show();
}

void UIGuild::OnDeselectSkill(UIGuildSkill*) {
    if (!uiSkillDialog)
        return;
    // Same order as in OnDeselectRole: detach, hide, attach, or this Hide could reach
    // OnSkillDialogHide.
    uiSkillDialog->onHide.Remove(this, &UIGuild::OnSkillDialogHide);
    uiSkillDialog->Hide();
    uiSkillDialog->onHide.Add(this, &UIGuild::OnSkillDialogHide);
}

void UIGuild::OnClickCreateGuild() {
    // Ids below 1 mean no guild, so a member of one cannot open the creation dialog from here.
    if (currentSocialId < 1 && uiGuildCreate)
        uiGuildCreate->Show();
}

void UIGuild::OnClickChangeLeader() {
    const UIGuildCharacter* selected = SelectedMember();
    if (!OwningCharacterIsLeader() || !selected)
        return;
    // The member's id is copied into the callback now. The player may take a while to confirm, and
    // by then an update may have rebuilt the rows, so the callback must not use the selected row.
    Requests::Confirm(UITextKeys::UI_GUILD_CHANGE_LEADER, UITextKeys::UI_GUILD_CHANGE_LEADER_DESCRIPTION,
                      selected->Data().characterName, [memberId = selected->Data().id] {
                          Requests::Send(&IClientGuildHandlers::RequestChangeGuildLeader, {.memberId = memberId},
                                         Requests::Answered(&ClientGuildActions::ResponseChangeGuildLeader));
                      });
}

void UIGuild::OnClickSetRole() {
    const UIGuildRole* selected = RoleSelectionManager().SelectedUI();
    if (!OwningCharacterIsLeader() || !Guild() || !selected || !uiGuildRoleSetting)
        return;
    // The role number is the entry's place in the list: the third role gives 2. The cast fits as
    // long as there are at most 256 roles.
    const auto role = static_cast<uint8_t>(RoleSelectionManager().IndexOf(selected));
    uiGuildRoleSetting->Show(role, Guild()->GetRole(role));
}

void UIGuild::OnClickSetMemberRole() {
    const UIGuildCharacter* selected = SelectedMember();
    if (!OwningCharacterIsLeader() || !Guild() || !selected || !uiGuildMemberRoleSetting)
        return;
    uiGuildMemberRoleSetting->Show(Guild()->GetRoles(), selected->Data(), selected->GuildRole());
}

void UIGuild::OnClickSetGuildMessage() {
    // Nothing happens for anyone but the leader; the updater works with the field that
    // GuildMessageUpdater has just given it.
    if (OwningCharacterIsLeader())
        GuildMessageUpdater().UpdateData();
}

void UIGuild::OnClickSetGuildMessage2() {
    if (OwningCharacterIsLeader())
        GuildMessage2Updater().UpdateData();
}

void UIGuild::OnClickSetGuildIcon() {
    if (OwningCharacterIsLeader())
        GuildIconUpdater().UpdateData();
}

void UIGuild::OnClickLeaveGuild() {
    // The same request goes out for both; only the warning differs, since a leader who leaves
    // disbands the guild.
    const UITextKeys description =
        OwningCharacterIsLeader() ? UITextKeys::UI_GUILD_DISBAND_DESCRIPTION : UITextKeys::UI_GUILD_LEAVE_DESCRIPTION;
    Requests::Confirm(UITextKeys::UI_GUILD_LEAVE, description, "", [] {
        Requests::Send(&IClientGuildHandlers::RequestLeaveGuild,
                       Requests::Answered(&ClientGuildActions::ResponseLeaveGuild));
    });
}

} // namespace Orvane
