/*
 * Formats chat lines for labels and keeps the recent ones in one process-wide history. The history
 * subscribes to the client's chat event on first use, holds at most MAX_CHAT_HISTORY lines and
 * empties itself when the logged-in user id changes. An entry gets its line through SetData,
 * UpdateData fills its labels, and Update refreshes the age every few seconds. UILatestChatMessage
 * starts from the newest line in the history and then follows the same event itself until it is
 * destroyed.
 */
#include "ui/social/chat/UIChatMessage.h"

#include "core/GenericUtils.h"
#include "engine/widgets/text/Markup.h"
#include "gamedata/GameInstance.h"
#include "gamedata/GameSession.h"
#include "network/actions/ClientGenericActions.h"
#include "records/IPlayerCharacterData.h"
#include "ui/social/chat/UIChatHandler.h"

#include <chrono>

namespace Orvane {
namespace {

/// What players wrote may hold tags; only the server's own lines may colour themselves.
std::string Literal(const ChatMessage& line, const std::string& text) {
    return line.sendByServer ? text : Engine::EscapeMarkup(text);
}

// An empty text counts as blank too, because all_of over nothing is true. The parameter is
// unsigned char since isspace is undefined for negative values, which plain char can give for
// bytes of UTF-8 text.
bool IsBlank(std::string_view text) {
    return std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c); });
}

double SecondsSince(int64_t timestampMilliseconds) {
    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    // The difference is taken in whole milliseconds and only then divided, so 1500 ms give 1.5 s.
    // A timestamp ahead of this machine's clock gives a negative age.
    return static_cast<double>(now.count() - timestampMilliseconds) / 1000.0;
}

/// The lines belong to the account that was logged in when they came: another account in the same window starts
/// with none of them.
struct History {
    std::deque<ChatMessage> lines;
    std::string userId;
    bool isRecording = false;

    // Runs before each read as well as each write, so the old account's lines are gone even when
    // the new one has received nothing yet.
    void ForgetOtherAccounts() {
        if (userId == GameSession::UserId)
            return;
        lines.clear();
        userId = GameSession::UserId;
    }

    void OnReceiveChat(const ChatMessage& line) {
        ForgetOtherAccounts();
        lines.push_back(line);
        // One line was just added, so removing one is enough: the 51st pushes out the first.
        if (Engine::Count(lines) > UIChatHistory::MAX_CHAT_HISTORY)
            lines.pop_front();
    }
};

History theHistory;

History& TheHistory() {
    // The flag keeps later calls from subscribing again, which would store each line twice.
    if (!theHistory.isRecording) {
        theHistory.isRecording = true;
        ClientGenericActions::onClientReceiveChatMessage.Add(&theHistory, &History::OnReceiveChat);
    }
    return theHistory;
}

} // namespace

// Returns the live deque, so a line received later changes what the caller holds; copy it to keep
// a snapshot.
const std::deque<ChatMessage>& UIChatHistory::ChatMessages() {
    History& history = TheHistory();
    history.ForgetOtherAccounts();
    return history.lines;
}

void UIChatHistory::Reset() {
    // Unsubscribes before the reset below clears isRecording; the next ChatMessages() call then
    // subscribes anew, once.
    ClientGenericActions::onClientReceiveChatMessage.Remove(&theHistory, &History::OnReceiveChat);
    theHistory = {};
}

void UIChatMessage::Describe(TypeBuilder<UIChatMessage>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("formatLocal", &UIChatMessage::formatLocal);
    type.Field("formatGlobal", &UIChatMessage::formatGlobal);
    type.Field("formatWhisper", &UIChatMessage::formatWhisper);
    type.Field("formatParty", &UIChatMessage::formatParty);
    type.Field("formatGuild", &UIChatMessage::formatGuild);
    type.Field("formatSystem", &UIChatMessage::formatSystem);
    type.Field("formatLocalWithGuildName", &UIChatMessage::formatLocalWithGuildName);
    type.Field("formatGlobalWithGuildName", &UIChatMessage::formatGlobalWithGuildName);
    type.Field("formatWhisperWithGuildName", &UIChatMessage::formatWhisperWithGuildName);
    type.Field("formatPartyWithGuildName", &UIChatMessage::formatPartyWithGuildName);
    type.Field("uiTextMessage", &UIChatMessage::uiTextMessage);
    type.Field("uiTextSenderOnly", &UIChatMessage::uiTextSenderOnly);
    type.Field("uiTextMessageOnly", &UIChatMessage::uiTextMessageOnly);
    type.Field("uiTextTimestamp", &UIChatMessage::uiTextTimestamp);
    type.Field("uiChatHandler", &UIChatMessage::uiChatHandler);
    type.Field("onIsTypeWriter", &UIChatMessage::onIsTypeWriter);
    type.Field("onNotTypeWriter", &UIChatMessage::onNotTypeWriter);
    type.Operation("OnClickEntry", &UIChatMessage::OnClickEntry);
}

std::string UIChatMessage::FormattedText() const {
    const ChatMessage& line = Data();
    const bool hasGuild = !IsBlank(line.guildName);
    const UILocaleKeySetting* format = nullptr;
    switch (line.channel) {
    case ChatChannel::Local:
        format = hasGuild ? &formatLocalWithGuildName : &formatLocal;
        break;
    case ChatChannel::Global:
        format = hasGuild ? &formatGlobalWithGuildName : &formatGlobal;
        break;
    case ChatChannel::Whisper:
        format = hasGuild ? &formatWhisperWithGuildName : &formatWhisper;
        break;
    case ChatChannel::Party:
        format = hasGuild ? &formatPartyWithGuildName : &formatParty;
        break;
    // No variant here: this channel has one format whether or not the line names a guild.
    case ChatChannel::Guild:
        format = &formatGuild;
        break;
    // Returns early because this format takes the message alone, not sender and guild.
    case ChatChannel::System:
        return formatSystem.Format(Literal(line, line.message));
    }
    // Still null when the channel holds a value outside the cases above.
    if (!format)
        return "";
    return format->Format(Literal(line, line.senderName), Literal(line, line.message), Literal(line, line.guildName));
}

void UIChatMessage::UpdateData() {
    const ChatMessage& line = Data();
    if (uiTextMessage) {
        uiTextMessage->SetText(FormattedText());
        const IPlayerCharacterData* player = GameInstance::PlayingCharacter();
        // The writer is recognised by name, and with no playing character nobody is. System lines
        // are excluded first, so one whose sender name happens to match still raises
        // onNotTypeWriter.
        if (line.channel != ChatChannel::System && player && player->CharacterName() == line.senderName)
            onIsTypeWriter.Raise();
        else
            onNotTypeWriter.Raise();
    }
    SetText(uiTextSenderOnly, Literal(line, line.senderName));
    SetText(uiTextMessageOnly, Literal(line, line.message));
    UpdateTimestamp();
    _timestampCountDown = TIMESTAMP_PERIOD;
}

void UIChatMessage::Update() {
    BaseUISelectionEntry::Update();
    _timestampCountDown -= Time::DeltaTime();
    if (_timestampCountDown <= 0) {
        _timestampCountDown = TIMESTAMP_PERIOD;
        UpdateTimestamp();
    }
}

void UIChatMessage::UpdateTimestamp() {
    SetText(uiTextTimestamp, GenericUtils::GetPrettyDate(SecondsSince(Data().timestamp)));
}

void UIChatMessage::OnClickEntry() {
    if (uiChatHandler)
        uiChatHandler->OnClickEntry(this);
}

void UILatestChatMessage::OnCreate() {
    UIChatMessage::OnCreate();
    if (!UIChatHistory::ChatMessages().empty())
        SetData(UIChatHistory::ChatMessages().back());
    SetOnClientReceiveChatMessage();
}

void UILatestChatMessage::SetOnClientReceiveChatMessage() {
    // Removing first leaves one subscription however often this is called.
    ClientGenericActions::onClientReceiveChatMessage.Remove(this, &UILatestChatMessage::OnReceiveChat);
    ClientGenericActions::onClientReceiveChatMessage.Add(this, &UILatestChatMessage::OnReceiveChat);
}

void UILatestChatMessage::RemoveOnClientReceiveChatMessage() {
    ClientGenericActions::onClientReceiveChatMessage.Remove(this, &UILatestChatMessage::OnReceiveChat);
}

} // namespace Orvane
