/*
 * Types into the chat window and feeds it incoming messages, with a recorder in place of the
 * network on the sending side. Incoming lines are raised on the client's event directly, so
 * sending and receiving are tested apart. Lines live in the window and also in a history outside
 * it, which is what lets a rebuilt window show them again. The last tests check that Enter meant
 * for other controls does not reach the chat.
 */
#include "engine/widgets/events/EventSystem.h"
#include "gamedata/GameInstance.h"
#include "gamedata/GameSession.h"
#include "network/actions/ClientGenericActions.h"
#include "network/handlers/IClientChatHandlers.h"
#include "ui/social/SocialTest.h"
#include "ui/social/chat/UIChatHandler.h"

#include <chrono>

namespace Orvane::Testing {
namespace {

using Engine::KeyCode;

/// Keeps what the chat window sends, in place of the network.
class RecordingChat : public Component, public IClientChatHandlers {
public:
    std::vector<ChatMessage> sent;

    void SendChatMessage(const ChatMessage& message) override { sent.push_back(message); }
};

class Chat : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        // Installed after the base SetUp, so that the recorder is the handler in place when a test
        // starts.
        recorder = World::Create("Recorder")->AddComponent<RecordingChat>();
        GameInstance::ClientChatHandlers = recorder;
    }

    static InputFieldWrapper& Field() { return Part<InputFieldWrapper>("Chat/Message"); }
    static UIChatHandler& Window() { return Part<UIChatHandler>("Chat"); }

    /// Enter opens the field, and Enter sends what was typed.
    void Write(const std::string& text) {
        // The step lets the field open before the text is typed.
        Press(KeyCode::Enter);
        Step();
        Type(text);
        Press(KeyCode::Enter);
        Step();
    }

    // Milliseconds of wall clock time since the epoch, the unit in which Hear dates its messages.
    static int64_t Now() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }

    // The age is in milliseconds and is taken off the current time, so 6000 makes a message six
    // seconds old on arrival.
    static void Hear(const std::string& text, ChatChannel channel = ChatChannel::Local, int64_t age = 0) {
        ClientGenericActions::onClientReceiveChatMessage.Raise(
            ChatMessage{.channel = channel, .message = text, .senderName = "Bob", .timestamp = Now() - age});
    }

    RecordingChat* recorder = nullptr;
};

TEST_F(Chat, CommandsChooseTheChannelAndTheReceiver) {
    const struct {
        const char* typed;
        ChatChannel channel;
        const char* receiver;
        const char* body;
        // What stays in the field after sending. A command keeps its prefix for the next line: "/w
        // Bob two words" sends "two words" to Bob and leaves "/w Bob " behind, while plain words
        // leave nothing.
        const char* left;
    } cases[] = {
        {"just words", ChatChannel::Local, "", "just words", ""},
        {"/w Bob two words", ChatChannel::Whisper, "Bob", "two words", "/w Bob "},
        {"/p ready", ChatChannel::Party, "", "ready", "/p "},
        {"/g to the guild", ChatChannel::Guild, "", "to the guild", "/g "},
        {"/a everybody", ChatChannel::Global, "", "everybody", "/a "},
        {"/s notice", ChatChannel::System, "", "notice", "/s "},
        // A command without its text is no command.
        {"/w Bob", ChatChannel::Local, "", "/w Bob", ""},
        {"/a", ChatChannel::Local, "", "/a", ""},
        // Two spaces give an empty receiver, and the whole rest is the text.
        {"/w  Bob hi", ChatChannel::Whisper, "", "Bob hi", "/w  "},
        {"  padded  ", ChatChannel::Local, "", "padded", ""},
    };
    for (const auto& [typed, channel, receiver, body, left] : cases) {
        SCOPED_TRACE(typed);
        // Clears the prefix that the case before may have left, which would otherwise stand in
        // front of the new text.
        Field().SetText("");
        Write(typed);
        // Stops the test here if nothing was sent, because back() on an empty vector is undefined.
        ASSERT_FALSE(recorder->sent.empty());
        const ChatMessage sent = recorder->sent.back();
        recorder->sent.clear();
        EXPECT_EQ(sent.channel, channel);
        EXPECT_EQ(sent.receiverName, receiver);
        EXPECT_EQ(sent.message, body);
        EXPECT_EQ(sent.senderName, "Alice");
        EXPECT_EQ(Field().GetText(), left);
        EXPECT_FALSE(Window().EnterChatFieldVisible());
    }
    // Nothing but spaces closes the field and sends nothing.
    Field().SetText("");
    Write("   ");
    EXPECT_TRUE(recorder->sent.empty());
    EXPECT_FALSE(IsShown("Chat/Entry"));
}

TEST_F(Chat, EachListKeepsItsNewestLinesAndTheHistoryFifty) {
    // Odd numbers go to Local and even ones to Party, so Party gets 25 of the 51 lines.
    for (int line = 1; line <= 51; ++line)
        Hear(std::to_string(line), line % 2 ? ChatChannel::Local : ChatChannel::Party);
    EXPECT_EQ(Window().ChatMessages().size(), 30u);
    EXPECT_EQ(Window().ChatMessages().front().message, "22");
    EXPECT_EQ(Window().ChannelBasedChatMessages().at(ChatChannel::Party).size(), 25u);
    EXPECT_EQ(UIChatHistory::ChatMessages().size(), 50u);
    EXPECT_EQ(UIChatHistory::ChatMessages().front().message, "2");

    // A tab shows its channel alone.
    Click("Chat/PartyTab");
    Step();
    EXPECT_EQ(TextOf("Chat/Lines/Items"), "<color=cyan>(PARTY) Bob: 2</color>");
    EXPECT_FALSE(ShowsText("(LOCAL) Bob: 51"));
}

TEST_F(Chat, AChatMadeLaterShowsTheLinesOfTheSameAccountOnly) {
    // The history belongs to the account in UserId, so this is set before the first line is heard.
    GameSession::UserId = "doran";
    Hear("for Corra only", ChatChannel::Whisper);
    Step();
    // Destroys the whole HUD and builds a new one, so whatever the new chat shows comes from the
    // history.
    const auto showAgain = [this] {
        Engine::Destroy(hud.Get());
        Step();
        hud = ShowHud(*player);
    };
    // Back in the world with the same account, the chat starts where it was.
    showAgain();
    EXPECT_EQ(Window().ChatMessages().size(), 1u);
    EXPECT_TRUE(ShowsText("for Corra only"));

    // Another account in the same window sees none of it, and its own lines start a history of their own.
    GameSession::UserId = "eryn";
    showAgain();
    EXPECT_TRUE(Window().ChatMessages().empty());
    EXPECT_FALSE(ShowsText("for Corra only"));
    EXPECT_TRUE(UIChatHistory::ChatMessages().empty());
    Hear("hello Eryn");
    EXPECT_EQ(UIChatHistory::ChatMessages().size(), 1u);
    GameSession::UserId = "doran";
    // Only one account's lines are held at a time. After Eryn's line, going back to the first
    // account does not bring its whisper back.
    EXPECT_TRUE(UIChatHistory::ChatMessages().empty());
    // UserId is static and would carry over into later tests.
    GameSession::UserId.clear();
}

TEST_F(Chat, LinesThatComeWhileTheChatIsFoldedAreCounted) {
    Click("Chat/Collapse");
    Step();
    EXPECT_FALSE(IsShown("Chat/Expand/Badge"));
    Hear("one");
    Hear("two", ChatChannel::Party);
    // Six seconds old on arrival, so it is not counted as news: three lines come in and the badge
    // says 2.
    Hear("old news", ChatChannel::Local, 6000);
    Step();
    EXPECT_TRUE(IsShown("Chat/Expand/Badge"));
    EXPECT_EQ(TextOf("Chat/Expand/Badge"), "2");
    Click("Chat/Expand");
    Step(2);
    EXPECT_TRUE(IsShown("Chat/Lines"));
    Click("Chat/Collapse");
    Step();
    // Unfolding the chat has cleared the count, so folding it again shows no badge.
    EXPECT_FALSE(IsShown("Chat/Expand/Badge"));
}

TEST_F(Chat, EnterInAnotherFieldLeavesTheChatAlone) {
    Open("Guild");
    Click("Guild/Create");
    // The player has 1,500 and the guild costs 1,000, so the Enter below can really found it.
    EXPECT_EQ(TextOf("CreateGuild/Cost"), "Gold: 1,500/1,000");
    Click("CreateGuild/NewGuildName");
    Type("Lanterns");
    Press(KeyCode::Enter);
    Settle();
    EXPECT_FALSE(Window().EnterChatFieldVisible());
    EXPECT_TRUE(recorder->sent.empty());
    // The field's own Enter founded the guild.
    EXPECT_NE(GameInstance::JoinedGuild, nullptr);
}

TEST_F(Chat, EnterOnAFocusedButtonLeavesTheChatAlone) {
    Open("Party");
    Click("Party/Create");
    Step();
    // The dialog puts the focus on its first control, which Enter ticks.
    ASSERT_TRUE(IsShown("CreateParty"));
    // Enter acts on the selected control, so without a selection the check at the end would prove
    // nothing.
    ASSERT_TRUE(Engine::EventSystem::Current()->ShowsSelection());
    Press(KeyCode::Enter);
    Step(2);
    EXPECT_FALSE(Window().EnterChatFieldVisible());
}

TEST_F(Chat, ClickingALineWhispersToItsSender) {
    Hear("psst");
    Step();
    Click("Chat/Lines/Items/Text");
    Step();
    EXPECT_TRUE(Window().EnterChatFieldVisible());
    // The click fills in the command without a space at the end, unlike the "/w Bob " that stays
    // after a whisper was sent.
    EXPECT_EQ(Field().GetText(), "/w Bob");
}

} // namespace
} // namespace Orvane::Testing
