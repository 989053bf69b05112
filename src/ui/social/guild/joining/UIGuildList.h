#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "network/requests/GuildMessages.h"
#include "network/social/GuildListEntry.h"
#include "ui/shell/wrappers/InputFieldWrapper.h"
#include "ui/social/guild/UIGuildIcon.h"
#include "ui/social/members/UINotificationBadge.h"
#include "ui/social/members/UISocialGroup.h"

namespace Orvane {

/// One guild that a search found, with the button to ask to join it.
class UIGuildListEntry : public UISelectionEntry<GuildListEntry> {
public:
    UILocaleKeySetting formatKeyGuildName = UIFormatKeys::UI_FORMAT_SIMPLE;
    UILocaleKeySetting formatKeyLevel = UIFormatKeys::UI_FORMAT_LEVEL;
    UILocaleKeySetting formatKeyMessage = UIFormatKeys::UI_FORMAT_SIMPLE;
    UILocaleKeySetting formatKeyScore = UIFormatKeys::UI_FORMAT_SIMPLE;
    UILocaleKeySetting formatKeyRank = UIFormatKeys::UI_FORMAT_SIMPLE;
    UILocaleKeySetting formatKeyMemberAmount = UIFormatKeys::UI_FORMAT_SOCIAL_MEMBER_AMOUNT;
    Ref<UIGuildIcon> uiGuildIcon;
    Ref<TextWrapper> textGuildName;
    Ref<TextWrapper> textLevel;
    Ref<TextWrapper> textMessage;
    Ref<TextWrapper> textScore;
    Ref<TextWrapper> textRank;
    Ref<TextWrapper> textMemberAmount;
    std::vector<Ref<SceneObject>> autoAcceptRequestsObjects;
    std::vector<Ref<SceneObject>> notAutoAcceptRequestsObjects;
    Event<> onGuildRequested;

    static void Describe(TypeBuilder<UIGuildListEntry>& type);

    void OnClickSendGuildRequest();

protected:
    void UpdateData() override;
};

/// Keeps the selection among the guilds found.
class UIGuildListSelectionManager : public UISelectionManagerOf<GuildListEntry, UIGuildListEntry> {};

using GuildListEntryEvent = Event<const GuildListEntry&>;
using UIGuildListEntryEvent = Event<UIGuildListEntry*>;

/// Finds guilds by name, for a player who wants to join one.
class UIGuildList : public UIBase {
public:
    Ref<SceneObject> listEmptyObject;
    Ref<UIGuildListEntry> uiDialog;
    Ref<UIGuildListEntry> uiPrefab;
    Ref<SceneObject> uiContainer;
    Ref<InputFieldWrapper> inputFind;
    /// Shown in place of the empty list while the server keeps no list of guilds.
    Ref<SceneObject> serviceNotAvailableObject;
    GuildListFieldOptions fieldOptions = GuildListFieldOptions::All;

    static void Describe(TypeBuilder<UIGuildList>& type);

    UIList& CacheList();
    UIGuildListSelectionManager& CacheSelectionManager();

    void OnClickFind();
    void OnClickRefresh();

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnDialogHide();
    virtual void OnSelect(UIGuildListEntry* ui);
    virtual void OnDeselect(UIGuildListEntry* ui);
    virtual void UpdateFoundGuildsUIs(std::span<const GuildListEntry> foundGuilds);
    /// On a server without the service the list empties and says so, without a dialog; false hides that again.
    void ShowServiceNotAvailable(bool unavailable);

private:
    Ref<UIList> _cacheList;
    Ref<UIGuildListSelectionManager> _cacheSelectionManager;
};

/// The characters who ask to join the guild, for those who decide.
class UIGuildRequest : public UIUnrankedSocialGroup {
public:
    static void Describe(TypeBuilder<UIGuildRequest>& type);

    /// Also recounts every join request badge.
    void Refresh();

protected:
    void OnEnable() override;

private:
    void UpdateGuildRequestsUIs(const ResponseGetGuildRequestsMessage& response);
};

/// How many join requests wait.
class UIGuildRequestNotification : public UINotificationBadge {
public:
    static void Describe(TypeBuilder<UIGuildRequestNotification>& type);

    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
};

/// Sends the guild's first message from a field.
class UIGuildMessageUpdater : public Component {
public:
    Ref<InputFieldWrapper> inputField;

    static void Describe(TypeBuilder<UIGuildMessageUpdater>& type);

    void UpdateData();
};

/// Sends the guild's second message from a field.
class UIGuildMessage2Updater : public Component {
public:
    Ref<InputFieldWrapper> inputField;

    static void Describe(TypeBuilder<UIGuildMessage2Updater>& type);

    void UpdateData();
};

/// Sends from a toggle whether anybody who asks may join the guild.
class UIGuildAutoAcceptRequestUpdater : public Component {
public:
    Ref<Engine::Toggle> toggle;

    static void Describe(TypeBuilder<UIGuildAutoAcceptRequestUpdater>& type);

    void UpdateData();
};

} // namespace Orvane
