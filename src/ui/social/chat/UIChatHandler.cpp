/*
 * Collects incoming chat lines, shows them, sends what the player types, and feeds speech bubbles
 * and an unread counter from the same receive event. The window, the bubble manager and the badge
 * each subscribe to that event when created and leave it when destroyed, without knowing of each
 * other. In the window a line is stored in a merged list and in its channel's list, and the
 * visible entries are then generated from one of the two. Typed text goes the other way: trimmed,
 * split for a channel command, and handed to the chat handlers. Update handles the Enter key and
 * the work put off by the other methods, namely moving the caret and scrolling.
 */
#include "ui/social/chat/UIChatHandler.h"

#include "control/input/InputManager.h"
#include "engine/widgets/events/EventSystem.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "network/actions/ClientGenericActions.h"
#include "network/handlers/IClientCharacterHandlers.h"
#include "network/handlers/IClientChatHandlers.h"
#include "records/IPlayerCharacterData.h"
#include "ui/shell/panels/UIKeys.h"

#include <chrono>

namespace Orvane {
namespace {

std::string_view Trim(std::string_view text) {
    // Takes an unsigned char because std::isspace is undefined for negative values, which bytes
    // above 127 can be where char is signed.
    const auto isSpace = [](unsigned char c) { return std::isspace(c); };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

/// At every single space, keeping the empty pieces between two.
std::vector<std::string_view> Pieces(std::string_view text) {
    // The result is never empty, so a caller may use front() at once: "" gives one empty piece,
    // and "a  b" gives "a", "" and "b". The pieces are views into the text, which must outlive
    // them.
    std::vector<std::string_view> pieces;
    for (size_t start = 0;;) {
        const size_t space = text.find(' ', start);
        pieces.push_back(text.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
        if (space == std::string_view::npos)
            return pieces;
        start = space + 1;
    }
}

/// Keeps the newest `size` lines.
void Append(std::deque<ChatMessage>& lines, const ChatMessage& line, int size) {
    lines.push_back(line);
    // A loop and not a single removal, so that a list also shrinks to fit when size has been
    // lowered since the last line.
    while (Engine::Count(lines) > size)
        lines.pop_front();
}

} // namespace

void UIChatHandler::Describe(TypeBuilder<UIChatHandler>& type) {
    type.Base<UIBase>();
    type.Field("chatChannel", &UIChatHandler::chatChannel);
    type.Field("showingMessagesFromAllChannels", &UIChatHandler::showingMessagesFromAllChannels);
    type.Field("enterChatKey", &UIChatHandler::enterChatKey);
    type.Field("chatEntrySize", &UIChatHandler::chatEntrySize);
    type.Field("entryClickResponseMode", &UIChatHandler::entryClickResponseMode);
    type.Field("globalCommand", &UIChatHandler::globalCommand);
    type.Field("whisperCommand", &UIChatHandler::whisperCommand);
    type.Field("partyCommand", &UIChatHandler::partyCommand);
    type.Field("guildCommand", &UIChatHandler::guildCommand);
    type.Field("systemCommand", &UIChatHandler::systemCommand);
    type.Field("enterChatActiveObjects", &UIChatHandler::enterChatActiveObjects);
    type.Field("uiReceiverField", &UIChatHandler::uiReceiverField);
    type.Field("uiMessageField", &UIChatHandler::uiMessageField);
    type.Field("uiPrefab", &UIChatHandler::uiPrefab);
    type.Field("uiContainer", &UIChatHandler::uiContainer);
    type.Field("scrollRect", &UIChatHandler::scrollRect);
    type.Operation("SendChatMessage", &UIChatHandler::SendChatMessage);
    type.Operation("ShowEnterChatField", &UIChatHandler::ShowEnterChatField);
    type.Operation("HideEnterChatField", &UIChatHandler::HideEnterChatField);
    type.Operation("ToggleEnterChatField", &UIChatHandler::ToggleEnterChatField);
}

void UIChatHandler::SetEnterChatReceiver(std::string_view text) {
    if (uiReceiverField)
        uiReceiverField->SetText(text);
}

void UIChatHandler::SetEnterChatMessage(std::string_view text) {
    if (uiMessageField)
        uiMessageField->SetText(text);
}

void UIChatHandler::ShowAllChannels() {
    showingMessagesFromAllChannels = true;
    FillChatMessages();
}

void UIChatHandler::ShowChannel(ChatChannel channel) {
    showingMessagesFromAllChannels = false;
    chatChannel = channel;
    // Marks the change as handled, so that the next Update does not fill the list a second time.
    _dirtyChatChannel = channel;
    // A channel that has had no line yet shows none.
    if (!_channelBasedChatMessages.contains(channel))
        CacheList().HideAll();
    FillChatMessages();
}

void UIChatTab::Describe(TypeBuilder<UIChatTab>& type) {
    type.Field("uiChatHandler", &UIChatTab::uiChatHandler);
    type.Field("allChannels", &UIChatTab::allChannels);
    type.Field("chatChannel", &UIChatTab::chatChannel);
    type.Operation("OnValueChanged", &UIChatTab::OnValueChanged);
}

void UIChatTab::OnValueChanged(bool isOn) {
    // The tab being left reports false and is ignored; the one being turned on does the switching.
    if (!isOn || !uiChatHandler)
        return;
    if (allChannels)
        uiChatHandler->ShowAllChannels();
    else
        uiChatHandler->ShowChannel(chatChannel);
}

void UIChatHandler::SendChatMessage() {
    const IPlayerCharacterData* player = GameInstance::PlayingCharacter();
    if (!player)
        return;
    // Copied into a string within the same statement, because Trim returns a view into a temporary
    // that is gone after it. The pieces taken below point into this copy, so it must stay
    // unchanged.
    const std::string text(Trim(EnterChatMessage()));
    if (text.empty()) {
        HideEnterChatField();
        return;
    }
    // The field is changed while it still counts as visible and is hidden only at the end. The
    // other way round, a change notice for a kept command would open it again through
    // OnMessageFieldValueChange.
    SetEnterChatMessage("");
    ChatChannel channel = chatChannel;
    std::string receiver;
    std::string body = text;
    const std::vector<std::string_view> pieces = Pieces(text);
    const std::string_view command = pieces.front();
    if (command == whisperCommand && pieces.size() >= 3) {
        receiver = pieces[1];
        // The 2 stands for the two spaces around the name. In "/w Bob hi there" that makes 2 + 3 +
        // 2 = 7, so the body is "hi there" and "/w Bob " stays in the field for the next whisper.
        // The sum holds because Pieces splits at single spaces and drops nothing.
        const size_t start = command.size() + receiver.size() + 2;
        body = text.substr(start);
        SetEnterChatMessage(text.substr(0, start));
        channel = ChatChannel::Whisper;
    } else if ((command == globalCommand || command == partyCommand || command == guildCommand ||
                command == systemCommand) &&
               pieces.size() >= 2) {
        // One space follows the command: "/g hello" gives 3, so "hello" is sent and "/g " stays in
        // the field, ready for another line to the same channel.
        const size_t start = command.size() + 1;
        body = text.substr(start);
        SetEnterChatMessage(text.substr(0, start));
        channel = command == systemCommand  ? ChatChannel::System
                  : command == guildCommand ? ChatChannel::Guild
                  : command == partyCommand ? ChatChannel::Party
                                            : ChatChannel::Global;
    }
    if (channel == ChatChannel::Whisper && uiReceiverField)
        receiver = uiReceiverField->GetText();
    if (GameInstance::ClientChatHandlers) {
        GameInstance::ClientChatHandlers->SendChatMessage(
            {.channel = channel, .message = body, .senderName = player->CharacterName(), .receiverName = receiver});
    }
    HideEnterChatField();
}

void UIChatHandler::ShowEnterChatField() {
    SetActive(enterChatActiveObjects, true);
    if (uiMessageField) {
        uiMessageField->ActivateInputField();
        if (Engine::EventSystem* events = Engine::EventSystem::Current())
            events->SetSelected(&uiMessageField->Owner());
        // The caret is moved later, in Update, because a caller such as OnClickEntry sets the text
        // only after this method returns, and the caret has to end up behind that text.
        _movingToEnd = true;
    }
    _enterChatFieldVisible = true;
}

void UIChatHandler::HideEnterChatField() {
    SetActive(enterChatActiveObjects, false);
    if (uiMessageField) {
        uiMessageField->DeactivateInputField();
        if (Engine::EventSystem* events = Engine::EventSystem::Current())
            events->SetSelected(nullptr);
    }
    _enterChatFieldVisible = false;
}

void UIChatHandler::ToggleEnterChatField() {
    if (_enterChatFieldVisible)
        HideEnterChatField();
    else
        ShowEnterChatField();
}

void UIChatHandler::OnClickEntry(UIChatMessage* uiChatMessage) {
    if (!uiChatMessage)
        return;
    switch (entryClickResponseMode) {
    case EntryClickResponseMode::SetWhisterAsCommand:
        // Opened before the text is set, so the field already counts as visible when its value
        // changes.
        ShowEnterChatField();
        SetEnterChatMessage(whisperCommand + " " + uiChatMessage->Data().senderName);
        break;
    case EntryClickResponseMode::SetWhisterReceiverToField:
        ShowEnterChatField();
        SetEnterChatReceiver(uiChatMessage->Data().senderName);
        break;
    case EntryClickResponseMode::Custom:
        onClickChatEntry.Raise(uiChatMessage);
        break;
    }
}

// Rebuilds the window from the shared history and then listens for new lines. The flag makes
// further calls do nothing until the subscription has been removed.
void UIChatHandler::SetOnClientReceiveChatMessage() {
    if (_aleradySetupReceiveEvent)
        return;
    RemoveOnClientReceiveChatMessage();
    CacheList().HideAll();
    _chatMessages.clear();
    const std::deque<ChatMessage>& history = UIChatHistory::ChatMessages();
    // Replays only as many lines as a list can keep: with 50 in the history and a size of 30 it
    // starts at 20, and with 10 it starts at 0.
    const int first = std::max(0, Engine::Count(history) - chatEntrySize);
    for (int index = first; index < Engine::Count(history); ++index)
        OnReceiveChat(history[index]);
    ClientGenericActions::onClientReceiveChatMessage.Add(this, &UIChatHandler::OnReceiveChat);
    // Set last, since the removal above clears it.
    _aleradySetupReceiveEvent = true;
}

void UIChatHandler::RemoveOnClientReceiveChatMessage() {
    ClientGenericActions::onClientReceiveChatMessage.Remove(this, &UIChatHandler::OnReceiveChat);
    _aleradySetupReceiveEvent = false;
}

void UIChatHandler::OnCreate() {
    UIBase::OnCreate();
    SetOnClientReceiveChatMessage();
}

void UIChatHandler::OnStart() {
    HideEnterChatField();
    if (uiMessageField) {
        // Removed before it is added, so that the field keeps a single subscription.
        uiMessageField->OnValueChanged().Remove(this, &UIChatHandler::OnMessageFieldValueChange);
        uiMessageField->OnValueChanged().Add(this, &UIChatHandler::OnMessageFieldValueChange);
    }
    VerticalScroll();
}

bool UIChatHandler::IsFocusOnOtherControl() const {
    // A control that shows the focus, such as a dialog's button, answers Enter itself.
    const Engine::EventSystem* events = Engine::EventSystem::Current();
    const SceneObject* focused = events && events->ShowsSelection() ? events->Selected() : nullptr;
    // The chat's own message field does not count as another control, since ShowEnterChatField
    // selects it and Enter must still send from there. Neither does a selected object that is
    // inactive.
    return focused && focused->IsActive() && !(uiMessageField && focused == &uiMessageField->Owner());
}

void UIChatHandler::Update() {
    // Enter in another field, such as a dialog's, belongs to that field, which may have let go of the focus by the
    // time the key comes up.
    const bool typingElsewhere =
        (GenericUtils::IsFocusInputField() && !(uiMessageField && uiMessageField->IsFocused())) ||
        IsFocusOnOtherControl();
    // The focus of the previous update counts too. If a dialog's field had it then and gave it up
    // on this key press, typingElsewhere is already false but _typedElsewhere is still true, so
    // the press is marked as not meant for the chat.
    if (InputManager::GetKeyDown(enterChatKey))
        _enterPressedElsewhere = typingElsewhere || _typedElsewhere;
    _typedElsewhere = typingElsewhere;
    // The exchange runs only when the key comes up, so a mark made on the press lasts until its
    // release and is then cleared for the next one.
    if (InputManager::GetKeyUp(enterChatKey) && !std::exchange(_enterPressedElsewhere, false) && !typingElsewhere) {
        if (_enterChatFieldVisible)
            SendChatMessage();
        else
            ShowEnterChatField();
    }
    if (_movingToEnd && uiMessageField) {
        _movingToEnd = false;
        uiMessageField->MoveTextEnd(false);
    }
    if (chatChannel != _dirtyChatChannel) {
        _dirtyChatChannel = chatChannel;
        if (!showingMessagesFromAllChannels)
            FillChatMessages();
    }
    // VerticalScroll sets 2, so a request made between updates takes one update to reach 1 and
    // scrolls on the next. Another line arriving in the meantime starts the count again.
    if (_scrollFrames > 0 && --_scrollFrames == 0 && scrollRect)
        scrollRect->SetVerticalPosition(0);
}

void UIChatHandler::OnReceiveChat(const ChatMessage& chatMessage) {
    // Each list is trimmed by itself, so a busy channel can push another's lines out of the merged
    // list while they remain in that channel's own. The index also creates the channel's list on
    // its first line, which ShowChannel and FillChatMessages test for.
    Append(_channelBasedChatMessages[chatMessage.channel], chatMessage, chatEntrySize);
    Append(_chatMessages, chatMessage, chatEntrySize);
    FillChatMessages();
}

void UIChatHandler::FillChatMessages() {
    const std::deque<ChatMessage>* lines = &_chatMessages;
    if (!showingMessagesFromAllChannels) {
        const auto channel = _channelBasedChatMessages.find(chatChannel);
        if (channel == _channelBasedChatMessages.end())
            return;
        lines = &channel->second;
    }
    CacheList().Generate(*lines, [this](int, const ChatMessage& line, SceneObject* entry) {
        UIChatMessage* view = entry ? entry->GetComponent<UIChatMessage>() : nullptr;
        if (!view)
            return;
        view->uiChatHandler = this;
        view->SetData(line);
        view->Show();
    });
    // While the window is inactive the entries are still generated, but scrolling is left to
    // OnEnable.
    if (Owner().IsActive())
        VerticalScroll();
}

void UIChatHandler::OnMessageFieldValueChange(const std::string& text) {
    // Text that appears in a hidden field opens it. Clearing the field does not, nor does typing
    // once it is open.
    if (!_enterChatFieldVisible && !text.empty())
        ShowEnterChatField();
}

// Creates the list component on first use, because lines may be shown as early as OnCreate. The
// prefab and the container are read only then, so changing them later has no effect on the list.
UIList& UIChatHandler::CacheList() {
    if (!_cacheList) {
        _cacheList = Owner().AddComponent<UIList>();
        _cacheList->uiPrefab = uiPrefab ? &uiPrefab->Owner() : nullptr;
        _cacheList->uiContainer = uiContainer;
    }
    return *_cacheList;
}

void UIChatBubbleManager::Describe(TypeBuilder<UIChatBubbleManager>& type) {
    type.Field("uiLocalChatMessagePrefab", &UIChatBubbleManager::uiLocalChatMessagePrefab);
    type.Field("uiGlobalChatMessagePrefab", &UIChatBubbleManager::uiGlobalChatMessagePrefab);
    type.Field("uiWhisperChatMessagePrefab", &UIChatBubbleManager::uiWhisperChatMessagePrefab);
    type.Field("uiPartyChatMessagePrefab", &UIChatBubbleManager::uiPartyChatMessagePrefab);
    type.Field("uiGuildChatMessagePrefab", &UIChatBubbleManager::uiGuildChatMessagePrefab);
    type.Field("visibleDuration", &UIChatBubbleManager::visibleDuration);
}

void UIChatBubbleManager::SetOnClientReceiveChatMessage() {
    // Removing first keeps one subscription however often this is called; a second would give two
    // bubbles for each line.
    ClientGenericActions::onClientReceiveChatMessage.Remove(this, &UIChatBubbleManager::InstantiateChatMessage);
    ClientGenericActions::onClientReceiveChatMessage.Add(this, &UIChatBubbleManager::InstantiateChatMessage);
}

void UIChatBubbleManager::RemoveOnClientReceiveChatMessage() {
    ClientGenericActions::onClientReceiveChatMessage.Remove(this, &UIChatBubbleManager::InstantiateChatMessage);
}

void UIChatBubbleManager::InstantiateChatMessage(const ChatMessage& chatMessage) {
    const UIChatMessage* prefab = nullptr;
    switch (chatMessage.channel) {
    case ChatChannel::Local:
        prefab = uiLocalChatMessagePrefab;
        break;
    case ChatChannel::Global:
        prefab = uiGlobalChatMessagePrefab;
        break;
    case ChatChannel::Whisper:
        prefab = uiWhisperChatMessagePrefab;
        break;
    case ChatChannel::Party:
        prefab = uiPartyChatMessagePrefab;
        break;
    case ChatChannel::Guild:
        prefab = uiGuildChatMessagePrefab;
        break;
    // Other channels, such as System, get no bubble.
    default:
        return;
    }
    if (!prefab || chatMessage.senderName.empty() || chatMessage.message.empty() ||
        !GameInstance::ClientCharacterHandlers)
        return;
    // The speaker is looked up by name among the subscribed characters. If none is found, the cast
    // of a null pointer gives null and the line gets no bubble.
    auto* speaker = dynamic_cast<BasePlayerCharacterEntity*>(
        GameInstance::ClientCharacterHandlers->TryGetSubscribedPlayerCharacterByName(chatMessage.senderName));
    if (speaker)
        speaker->InstantiateChatBubble(&prefab->Owner(), chatMessage, visibleDuration);
}

void UIChatNotification::Describe(TypeBuilder<UIChatNotification>& type) {
    type.Base<UINotificationBadge>();
    type.Field("chatChannel", &UIChatNotification::chatChannel);
    type.Field("notifyForAllChannels", &UIChatNotification::notifyForAllChannels);
    type.Field("objectsToStopCounting", &UIChatNotification::objectsToStopCounting);
    type.Field("togglesToStopCounting", &UIChatNotification::togglesToStopCounting);
}

void UIChatNotification::SetOnClientReceiveChatMessage() {
    ClientGenericActions::onClientReceiveChatMessage.Remove(this, &UIChatNotification::OnReceiveChat);
    ClientGenericActions::onClientReceiveChatMessage.Add(this, &UIChatNotification::OnReceiveChat);
}

void UIChatNotification::RemoveOnClientReceiveChatMessage() {
    ClientGenericActions::onClientReceiveChatMessage.Remove(this, &UIChatNotification::OnReceiveChat);
}

void UIChatNotification::OnCreate() {
    UINotificationBadge::OnCreate();
    SetOnClientReceiveChatMessage();
    SetNotificationCount(0);
}

void UIChatNotification::Update() {
    const bool stops =
        std::ranges::any_of(objectsToStopCounting,
                            [](const Ref<SceneObject>& object) { return object && object->IsActiveSelf(); }) ||
        std::ranges::any_of(togglesToStopCounting,
                            [](const Ref<Engine::Toggle>& toggle) { return toggle && toggle->IsOn(); });
    // Resets only at the moment counting stops, for instance when the watched chat window opens.
    // While it stays stopped, OnReceiveChat ignores new lines, so the count remains 0 and the
    // badge is not set again on each update.
    if (stops && !_stopCounting) {
        _notificationCount = 0;
        SetNotificationCount(0);
    }
    _stopCounting = stops;
}

void UIChatNotification::OnReceiveChat(const ChatMessage& chatMessage) {
    if (_stopCounting)
        return;
    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    // The timestamp is in milliseconds since the system clock's epoch. A line that is 6200 ms old
    // gives 6.2 and is skipped, while one of exactly 5000 ms still counts. This keeps old lines
    // that are delivered late from raising the badge.
    if (static_cast<double>(now.count() - chatMessage.timestamp) / 1000.0 > MAX_AGE_SECONDS)
        return;
    if (!notifyForAllChannels && chatMessage.channel != chatChannel)
        return;
    SetNotificationCount(++_notificationCount);
}

} // namespace Orvane
