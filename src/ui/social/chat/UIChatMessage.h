#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "core/presentation/IChatBubble.h"
#include "network/messages/ChatMessage.h"
#include "ui/shell/lists/UISelectionEntry.h"
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

class UIChatHandler;

/// One chat line: an entry of the chat window, or a bubble over the speaker. What players wrote shows as written.
class UIChatMessage : public UISelectionEntry<ChatMessage>, public IChatBubble {
public:
    /// A line's age is redrawn this often.
    static constexpr float TIMESTAMP_PERIOD = 5;

    UILocaleKeySetting formatLocal = UIFormatKeys::UI_FORMAT_CHAT_LOCAL;
    UILocaleKeySetting formatGlobal = UIFormatKeys::UI_FORMAT_CHAT_GLOBAL;
    UILocaleKeySetting formatWhisper = UIFormatKeys::UI_FORMAT_CHAT_WHISPER;
    UILocaleKeySetting formatParty = UIFormatKeys::UI_FORMAT_CHAT_PARTY;
    UILocaleKeySetting formatGuild = UIFormatKeys::UI_FORMAT_CHAT_GUILD;
    UILocaleKeySetting formatSystem = UIFormatKeys::UI_FORMAT_CHAT_SYSTEM;
    UILocaleKeySetting formatLocalWithGuildName = UIFormatKeys::UI_FORMAT_CHAT_LOCAL_WITH_GUILD_NAME;
    UILocaleKeySetting formatGlobalWithGuildName = UIFormatKeys::UI_FORMAT_CHAT_GLOBAL_WITH_GUILD_NAME;
    UILocaleKeySetting formatWhisperWithGuildName = UIFormatKeys::UI_FORMAT_CHAT_WHISPER_WITH_GUILD_NAME;
    UILocaleKeySetting formatPartyWithGuildName = UIFormatKeys::UI_FORMAT_CHAT_PARTY_WITH_GUILD_NAME;
    Ref<TextWrapper> uiTextMessage;
    Ref<TextWrapper> uiTextSenderOnly;
    Ref<TextWrapper> uiTextMessageOnly;
    Ref<TextWrapper> uiTextTimestamp;
    /// The window that made the entry.
    Ref<UIChatHandler> uiChatHandler;
    /// Whether the playing character wrote the line.
    Event<> onIsTypeWriter;
    Event<> onNotTypeWriter;

    static void Describe(TypeBuilder<UIChatMessage>& type);

    /// The line as its label shows it: the players' words literal, the server's own lines as composed.
    std::string FormattedText() const;
    void UpdateTimestamp();
    void OnClickEntry();
    /// As a bubble over the speaker.
    void ShowChatMessage(const ChatMessage& chatMessage) override { SetData(chatMessage); }

protected:
    void Update() override;
    void UpdateData() override;

private:
    float _timestampCountDown = 0;
};

/// Shows whichever chat line came last.
class UILatestChatMessage : public UIChatMessage {
public:
    static void Describe(TypeBuilder<UILatestChatMessage>& type) { type.Base<UIChatMessage>(); }

    void SetOnClientReceiveChatMessage();
    void RemoveOnClientReceiveChatMessage();

protected:
    void OnCreate() override;
    void OnDestroy() override { RemoveOnClientReceiveChatMessage(); }

private:
    void OnReceiveChat(const ChatMessage& chatMessage) { SetData(chatMessage); }
};

/// The last lines of the run that the account logged in now has seen, so that a chat window made later starts with
/// them. Another account's login in the same window leaves them behind.
namespace UIChatHistory {

inline constexpr int MAX_CHAT_HISTORY = 50;

/// Oldest first. The first call starts the recording.
const std::deque<ChatMessage>& ChatMessages();
/// Forgets the lines, for a new run in the same process.
void Reset();

} // namespace UIChatHistory

} // namespace Orvane
