/*
 * Runs the friend list, the incoming requests, the character search and the badge that counts
 * waiting requests. Each list sends its request when enabled, its callback hands the received
 * characters to ShowCharacters, and the rows' events lead back through Reload to the same request.
 * A server without the service is reported through ShowServiceNotAvailable instead, while the
 * badge asks for its count separately.
 */
#include "ui/social/friends/UIFriends.h"

#include "gamedata/GameInstance.h"
#include "network/actions/ClientFriendActions.h"
#include "network/handlers/IClientFriendHandlers.h"
#include "ui/social/Requests.h"

namespace Orvane {
namespace {

// A template because each list registers through its own TypeBuilder, while the base and this
// field are the same for all three.
template <class T>
void DescribeList(TypeBuilder<T>& type) {
    type.template Base<UISocialGroupOf<UISocialCharacter>>();
    type.Field("serviceNotAvailableObject", &T::serviceNotAvailableObject);
}

} // namespace

// The member pointers name which events of a row matter to the calling list, so one routine serves
// all three. A row's event reaches the virtual Reload, which each list maps to its own request.
void UIFriendListBase::ShowCharacters(std::span<const SocialCharacterData> characters,
                                      std::initializer_list<Event<> UISocialCharacter::*> rowEvents) {
    Rebuild(characters, [&](UISocialCharacter& row) {
        // Each handler is removed before it is added, so a row that already has it does not reload
        // the list twice.
        for (Event<> UISocialCharacter::* event : rowEvents) {
            (row.*event).Remove(this, &UIFriendListBase::Reload);
            (row.*event).Add(this, &UIFriendListBase::Reload);
        }
    });
    SetActive(memberListEmptyObject, characters.empty());
}

void UIFriendListBase::ShowServiceNotAvailable(bool unavailable) {
    SetActive(serviceNotAvailableObject, unavailable);
    if (!unavailable)
        return;
    // An empty span clears the rows and turns memberListEmptyObject on; the call after it turns
    // that off again if there is a notice to show instead. Without a notice object the empty-list
    // object stays as the only sign.
    ShowCharacters({}, {});
    SetActive(memberListEmptyObject, !serviceNotAvailableObject);
}

void UIFriend::Describe(TypeBuilder<UIFriend>& type) {
    DescribeList(type);
    type.Operation("Refresh", &UIFriend::Refresh);
}

void UIFriend::OnEnable() {
    UIFriendListBase::OnEnable();
    // This is the list's own onFriendRemoved; the rows' events of that name are hooked in
    // ShowCharacters.
    onFriendRemoved.Remove(this, &UIFriend::Refresh);
    onFriendRemoved.Add(this, &UIFriend::Refresh);
    Refresh();
}

void UIFriend::Refresh() {
    Requests::Send(&IClientFriendHandlers::RequestGetFriends,
                   Requests::Listed(this, &ClientFriendActions::ResponseGetFriends, &UIFriend::GetFriendsCallback,
                                    &UIFriend::ShowServiceNotAvailable));
}

void UIFriend::GetFriendsCallback(const ResponseGetFriendsMessage& response) {
    ShowCharacters(response.friends, {&UISocialCharacter::onFriendRemoved});
}

void UIFriendRequest::Describe(TypeBuilder<UIFriendRequest>& type) {
    DescribeList(type);
    type.Operation("Refresh", &UIFriendRequest::Refresh);
}

void UIFriendRequest::OnEnable() {
    UIFriendListBase::OnEnable();
    for (Event<>* event : {&onFriendRequestAccepted, &onFriendRequestDeclined}) {
        event->Remove(this, &UIFriendRequest::Refresh);
        event->Add(this, &UIFriendRequest::Refresh);
    }
    Refresh();
}

void UIFriendRequest::Refresh() {
    Requests::Send(&IClientFriendHandlers::RequestGetFriendRequests,
                   Requests::Listed(this, &ClientFriendActions::ResponseGetFriendRequests,
                                    &UIFriendRequest::GetFriendRequestsCallback,
                                    &UIFriendRequest::ShowServiceNotAvailable));
    // Done at once rather than after the answer to the request above, since each badge sends a
    // request of its own.
    for (UIFriendRequestNotification* badge : World::FindAll<UIFriendRequestNotification>())
        badge->Refresh();
}

void UIFriendRequest::GetFriendRequestsCallback(const ResponseGetFriendRequestsMessage& response) {
    ShowCharacters(response.friendRequests,
                   {&UISocialCharacter::onFriendRequestAccepted, &UISocialCharacter::onFriendRequestDeclined});
}

void UIFindCharacters::Describe(TypeBuilder<UIFindCharacters>& type) {
    DescribeList(type);
    type.Field("inputCharacterName", &UIFindCharacters::inputCharacterName);
    type.Operation("OnClickFindCharacters", &UIFindCharacters::OnClickFindCharacters);
}

void UIFindCharacters::OnEnable() {
    UIFriendListBase::OnEnable();
    for (Event<>* event : {&onFriendRequested, &onFriendAdded}) {
        event->Remove(this, &UIFindCharacters::OnClickFindCharacters);
        event->Add(this, &UIFindCharacters::OnClickFindCharacters);
    }
    // Cleared before the search below, which reads this field: enabling the list therefore
    // searches with an empty name.
    if (inputCharacterName)
        inputCharacterName->SetText("");
    OnClickFindCharacters();
}

void UIFindCharacters::OnClickFindCharacters() {
    const std::string name = inputCharacterName ? inputCharacterName->GetText() : "";
    // A failed search keeps what was found before; only a server without the service says so, in the list.
    Requests::Send(&IClientFriendHandlers::RequestFindCharacters, {.characterName = name},
                   Requests::Listed(this, &ClientFriendActions::ResponseFindCharacters,
                                    &UIFindCharacters::FindCharactersCallback,
                                    &UIFindCharacters::ShowServiceNotAvailable, Requests::Failure::IsQuiet));
}

void UIFindCharacters::FindCharactersCallback(const ResponseSocialCharacterListMessage& response) {
    ShowCharacters(response.characters, {&UISocialCharacter::onFriendRequested, &UISocialCharacter::onFriendAdded});
}

void UIFriendRequestNotification::Describe(TypeBuilder<UIFriendRequestNotification>& type) {
    type.Base<UINotificationBadge>();
    type.Operation("Refresh", &UIFriendRequestNotification::Refresh);
}

void UIFriendRequestNotification::Refresh() {
    // Without handlers there is nobody to ask, and a count from before must not linger.
    if (!GameInstance::ClientFriendHandlers) {
        SetNotificationCount(0);
        return;
    }
    // The badge is held by Ref and tested on arrival, because it can be destroyed while the
    // request is under way; the shared response action runs either way.
    Requests::Send(&IClientFriendHandlers::RequestFriendRequestNotification,
                   [badge = Ref(this)](const ResponseContext& context, AckResponseCode code,
                                       const ResponseFriendRequestNotificationMessage& response) {
                       ClientFriendActions::ResponseFriendRequestNotification(context, code, response);
                       if (badge)
                           badge->FriendRequestNotificationCallback(response);
                   });
}

} // namespace Orvane
