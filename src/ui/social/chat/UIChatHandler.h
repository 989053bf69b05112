#pragma once

#include "engine/input/KeyCode.h"
#include "engine/widgets/controls/ScrollView.h"
#include "ui/shell/lists/UIList.h"
#include "ui/shell/wrappers/InputFieldWrapper.h"
#include "ui/social/chat/UIChatMessage.h"
#include "ui/social/members/UINotificationBadge.h"

namespace Orvane {

/// The chat window: the recent lines, and the field in which the player writes, with commands for the channels.
class UIChatHandler : public UIBase {
public:
    /// What a click on a line does.
    enum class EntryClickResponseMode { SetWhisterAsCommand, SetWhisterReceiverToField, Custom };

    /// Shown when not showing all, and the channel of a line without a command.
    ChatChannel chatChannel = ChatChannel::Local;
    bool showingMessagesFromAllChannels = true;
    /// Opens the field, and sends what is in it.
    Engine::KeyCode enterChatKey = Engine::KeyCode::Enter;
    /// Lines kept in each list.
    int chatEntrySize = 30;
    EntryClickResponseMode entryClickResponseMode = EntryClickResponseMode::SetWhisterAsCommand;
    std::string globalCommand = "/a";
    std::string whisperCommand = "/w";
    std::string partyCommand = "/p";
    std::string guildCommand = "/g";
    std::string systemCommand = "/s";
    std::vector<Ref<SceneObject>> enterChatActiveObjects;
    Ref<InputFieldWrapper> uiReceiverField;
    Ref<InputFieldWrapper> uiMessageField;
    Ref<UIChatMessage> uiPrefab;
    Ref<SceneObject> uiContainer;
    Ref<Engine::ScrollView> scrollRect;
    /// In the custom mode, with the line that was clicked.
    Event<UIChatMessage*> onClickChatEntry;

    static void Describe(TypeBuilder<UIChatHandler>& type);

    const std::deque<ChatMessage>& ChatMessages() const { return _chatMessages; }
    const std::map<ChatChannel, std::deque<ChatMessage>>& ChannelBasedChatMessages() const {
        return _channelBasedChatMessages;
    }
    bool EnterChatFieldVisible() const { return _enterChatFieldVisible; }
    std::string EnterChatReceiver() const { return uiReceiverField ? uiReceiverField->GetText() : ""; }
    void SetEnterChatReceiver(std::string_view text);
    std::string EnterChatMessage() const { return uiMessageField ? uiMessageField->GetText() : ""; }
    void SetEnterChatMessage(std::string_view text);

    void SendChatMessage();
    void ShowEnterChatField();
    void HideEnterChatField();
    void ToggleEnterChatField();
    void OnClickEntry(UIChatMessage* uiChatMessage);
    void SetOnClientReceiveChatMessage();
    void RemoveOnClientReceiveChatMessage();
    /// Every channel together, or one alone.
    void ShowAllChannels();
    void ShowChannel(ChatChannel channel);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override { VerticalScroll(); }
    void Update() override;
    void OnDestroy() override { RemoveOnClientReceiveChatMessage(); }

private:
    bool IsFocusOnOtherControl() const;
    void OnReceiveChat(const ChatMessage& chatMessage);
    void FillChatMessages();
    void OnMessageFieldValueChange(const std::string& text);
    /// Scrolls to the newest line once the list has been laid out.
    void VerticalScroll() { _scrollFrames = 2; }
    UIList& CacheList();

    std::deque<ChatMessage> _chatMessages;
    std::map<ChatChannel, std::deque<ChatMessage>> _channelBasedChatMessages;
    bool _enterChatFieldVisible = false;
    bool _aleradySetupReceiveEvent = false;
    bool _movingToEnd = false;
    bool _typedElsewhere = false;
    bool _enterPressedElsewhere = false;
    int _scrollFrames = 0;
    ChatChannel _dirtyChatChannel = ChatChannel::Local;
    Ref<UIList> _cacheList;
};

/// A tab of the chat window, which shows one channel or all of them while it is on.
class UIChatTab : public Component {
public:
    Ref<UIChatHandler> uiChatHandler;
    bool allChannels = false;
    ChatChannel chatChannel = ChatChannel::Local;

    static void Describe(TypeBuilder<UIChatTab>& type);

    /// Bound to the tab's toggle.
    void OnValueChanged(bool isOn);
};

/// Puts each chat line over the character who said it.
class UIChatBubbleManager : public Component {
public:
    Ref<UIChatMessage> uiLocalChatMessagePrefab;
    Ref<UIChatMessage> uiGlobalChatMessagePrefab;
    Ref<UIChatMessage> uiWhisperChatMessagePrefab;
    Ref<UIChatMessage> uiPartyChatMessagePrefab;
    Ref<UIChatMessage> uiGuildChatMessagePrefab;
    float visibleDuration = 3;

    static void Describe(TypeBuilder<UIChatBubbleManager>& type);

    void SetOnClientReceiveChatMessage();
    void RemoveOnClientReceiveChatMessage();

protected:
    void OnCreate() override { SetOnClientReceiveChatMessage(); }
    void OnDestroy() override { RemoveOnClientReceiveChatMessage(); }

private:
    void InstantiateChatMessage(const ChatMessage& chatMessage);
};

/// Counts the chat lines that come while the chat window is closed.
class UIChatNotification : public UINotificationBadge {
public:
    /// Lines older than this when they come are not news.
    static constexpr double MAX_AGE_SECONDS = 5;

    ChatChannel chatChannel = ChatChannel::Local;
    bool notifyForAllChannels = true;
    /// While any is active or on, nothing is counted.
    std::vector<Ref<SceneObject>> objectsToStopCounting;
    std::vector<Ref<Engine::Toggle>> togglesToStopCounting;

    static void Describe(TypeBuilder<UIChatNotification>& type);

    bool StopCounting() const { return _stopCounting; }
    int32_t NotificationCount() const { return _notificationCount; }
    void SetOnClientReceiveChatMessage();
    void RemoveOnClientReceiveChatMessage();

protected:
    void OnCreate() override;
    void OnDestroy() override { RemoveOnClientReceiveChatMessage(); }
    void Update() override;

private:
    void OnReceiveChat(const ChatMessage& chatMessage);

    bool _stopCounting = false;
    int32_t _notificationCount = 0;
};

} // namespace Orvane
