#pragma once

#include "network/requests/FriendMessages.h"
#include "ui/shell/wrappers/InputFieldWrapper.h"
#include "ui/social/members/UINotificationBadge.h"
#include "ui/social/members/UISocialGroup.h"

namespace Orvane {

/// What the three friend lists share: they load again after their own actions.
class UIFriendListBase : public UIUnrankedSocialGroup {
public:
    /// Shown in place of the empty list while the server keeps no friends for anyone.
    Ref<SceneObject> serviceNotAvailableObject;

protected:
    /// On a server without the service the list empties and says so, without a dialog; false hides that again.
    void ShowServiceNotAvailable(bool unavailable);

    /// Loads the list again, after one of its own actions has changed it.
    virtual void Reload() = 0;

    /// Refills the rows, and lets these events of each row reload the list.
    void ShowCharacters(std::span<const SocialCharacterData> characters,
                        std::initializer_list<Event<> UISocialCharacter::*> rowEvents);
};

/// The playing character's friends.
class UIFriend : public UIFriendListBase {
public:
    static void Describe(TypeBuilder<UIFriend>& type);

    void Refresh();

protected:
    void OnEnable() override;
    void Reload() override { Refresh(); }

private:
    void GetFriendsCallback(const ResponseGetFriendsMessage& response);
};

/// The characters who have asked the playing character to be friends.
class UIFriendRequest : public UIFriendListBase {
public:
    static void Describe(TypeBuilder<UIFriendRequest>& type);

    /// Also recounts every friend request badge.
    void Refresh();

protected:
    void OnEnable() override;
    void Reload() override { Refresh(); }

private:
    void GetFriendRequestsCallback(const ResponseGetFriendRequestsMessage& response);
};

/// Finds characters by name, to befriend them.
class UIFindCharacters : public UIFriendListBase {
public:
    Ref<InputFieldWrapper> inputCharacterName;

    static void Describe(TypeBuilder<UIFindCharacters>& type);

    void OnClickFindCharacters();

protected:
    void OnEnable() override;
    void Reload() override { OnClickFindCharacters(); }

private:
    void FindCharactersCallback(const ResponseSocialCharacterListMessage& response);
};

/// How many friend requests wait.
class UIFriendRequestNotification : public UINotificationBadge {
public:
    static void Describe(TypeBuilder<UIFriendRequestNotification>& type);

    void Refresh();

protected:
    void OnEnable() override { Refresh(); }

private:
    void FriendRequestNotificationCallback(const ResponseFriendRequestNotificationMessage& response) {
        SetNotificationCount(response.notificationCount);
    }
};

} // namespace Orvane
