/*
 * Plays chat, parties, guilds and trades between two real game instances, a host in this process
 * and a client in another, by working the windows on both sides. Each action is sent from one
 * device and then awaited on the other, because the two run on separate clocks and share nothing
 * but the connection. Code for the second player travels as a function with its arguments, and
 * what it returns comes back to the test. The host must be running and both characters must see
 * each other before either HUD is shown.
 */
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/settings/NetworkSetting.h"
#include "network/social/GuildData.h"
#include "network/social/PartyData.h"
#include "support/GameUiTest.h"
#include "support/Peer.h"
#include "ui/character/items/UICharacterItem.h"
#include "ui/shell/UIVocabulary.h"
#include "ui/shell/hud/UISceneGameplay.h"
#include "ui/shell/wrappers/InputFieldWrapper.h"
#include "world/trade/PlayerCharacterDealingComponent.h"

#include <source_location>

namespace Orvane::Testing {
namespace {

using Engine::KeyCode;
using StartType = LanRpgNetworkManager::GameStartType;

/// One player's device, with the HUD's windows.
class Device : public GameUiTest {
public:
    // Loads the game without starting it, since the role and the port are known only when Start is
    // called. Both players begin with 1500 gold and ten pebbles, which the trade counts on.
    void SetUp() override {
        Spawn(R"({"template": "ui/shell/dialog-host"})");
        LoadGame(R"({"startGold": 1500, "startItems": [{"item": "items/pebble", "amount": 10}]})");
    }

    // Everything that StartGame reads has to be in place before the call. For a host, port 0 lets
    // the system choose a free port.
    void Start(StartType type, const std::string& name, int port) {
        manager->selectedCharacter = NewCharacter(name);
        manager->startType = type;
        manager->networkAddress = "127.0.0.1";
        game->GetNetworkSetting()->networkPort = port;
        ASSERT_TRUE(manager->StartGame());
    }

    // Tolerates a character that does not exist yet, so it can be polled while the connection is
    // still being made.
    static bool IsPlaying() { return Own() && Own()->IsSpawned(); }

    /// Once the character is in the world.
    void ShowHud() {
        // Needs IsPlaying to hold first, as the character is dereferenced right below.
        player = Own();
        SceneObject* hud = Spawn(R"({"template": "ui/hud/gameplay"})");
        hud->GetComponent<UISceneGameplay>()->OnControllerSetup(*player);
        Step();
    }

    static BasePlayerCharacterEntity* Own() { return GameInstance::PlayingCharacterEntity(); }

    /// Another player as this device sees them.
    static BasePlayerCharacterEntity* Seen(const std::string& id) {
        // Looks through the characters present in this device's own world. The result is null
        // until the other player has appeared here, so setup waits for it before anything calls
        // Activate.
        for (BasePlayerCharacterEntity* character : World::FindAll<BasePlayerCharacterEntity>()) {
            if (character->Id() == id)
                return character;
        }
        return nullptr;
    }

    /// What activating them does: the controller's click or key.
    static void Activate(const std::string& id) { Seen(id)->OnActivate(); }

    // The first Enter opens the chat field and the second sends the line. The step between them
    // lets the field take the focus before the typing starts.
    static void Say(const std::string& text) {
        Press(KeyCode::Enter);
        Step();
        Type(text);
        Press(KeyCode::Enter);
        Step();
    }

    /// The chat lines that this device shows, as their labels hold them.
    static std::vector<std::string> ChatLines() {
        std::vector<std::string> lines;
        for (const Label* label : Element("Chat/Lines/Items")->FindAllInChildren<Label>()) {
            // A chat line may contain several labels. Those named "Text" hold the message, and
            // hidden ones are passed over.
            if (label->Owner().Name() == "Text" && label->Owner().IsActive())
                lines.push_back(label->GetText());
        }
        return lines;
    }

    static bool Hears(const std::string& line) { return Engine::Contains(ChatLines(), line); }
    static bool Shows(const std::string& path) { return Element(path.c_str())->IsActive(); }
};

/// Alice hosts in this process, and Bob joins from another.
class TwoPlayers : public Device {
protected:
    void SetUp() override {
        Device::SetUp();
        // The host goes first because Bob needs the port it was given, which is read from the
        // running server and handed over as a value.
        Start(StartType::Host, "Alice", 0);
        bob.Do([](Device& device, int port) { device.Start(StartType::Client, "Bob", port); },
               int{manager->Server().Port()});
        // Seeing is checked from both sides: Bob may be in Alice's world before she is in his, and
        // the tests activate characters and expect answers on either device.
        Until(
            [&] { return IsPlaying() && Seen("Bob") && bob.Do([](Device&) { return IsPlaying() && Seen("Alice"); }); });
        ShowHud();
        bob.Do([](Device& device) { device.ShowHud(); });
        StepSeconds(0.5);
    }

    static void Until(const std::function<bool()>& condition,
                      std::source_location where = std::source_location::current()) {
        // Throwing ends the test at once, even from inside a helper, where a failed assertion
        // would only leave the helper. The default argument is evaluated at the call, so the
        // message gives the line of the waiting test.
        if (!StepUntil(condition, 20))
            throw std::runtime_error(fmt::format("What line {} waits for did not happen", where.line()));
    }

    // Runs the function on Bob's device, where the static helpers and GameInstance refer to his
    // game. Local variables of the test are not at hand there, so values are passed as arguments.
    template <class Function, class... Arguments>
    auto AtBob(Function function, const Arguments&... arguments) {
        return bob.Do(function, arguments...);
    }

    Peer<Device> bob;
};

TEST_F(TwoPlayers, TheyChatThroughTheirWindowsAndWordsStayAsTyped) {
    AtBob([](Device&) { Say("hello <color=red>all</color>"); });
    Until([] { return !ChatLines().empty(); });
    // A copy of the newest line, which is also printed if a check fails.
    const std::string line = ChatLines().back();
    EXPECT_NE(line.find("(LOCAL) Bob: hello "), std::string::npos) << line;
    // The markup that Bob typed does not colour the line: only the format's own tags remain.
    EXPECT_EQ(line.find("<color=red>"), std::string::npos) << line;

    // A whisper is addressed by name, and the line that Bob sees carries its own colour and
    // channel.
    Say("/w Bob just for you");
    Until([&] { return AtBob([](Device&) { return Hears("<color=green>(WHISPER) Alice: just for you</color>"); }); });
    // The field keeps the command for the next line.
    Press(KeyCode::Enter);
    Step();
    // The kept text is the command with its trailing space, ready for the next words.
    EXPECT_EQ(Part<InputFieldWrapper>("Chat/Message").GetText(), "/w Bob ");
    Press(KeyCode::Escape);
}

TEST_F(TwoPlayers, APartyIsFoundedAndJoinedThroughTheWindows) {
    Click("MenuBar/OpenParty");
    Step();
    Click("Party/Create");
    Step();
    // Sharing is switched on before founding, so the toggle in the party window must later show
    // the same setting.
    Click("CreateParty/ShareExp");
    Click("CreateParty/Confirm");
    Until([] { return GameInstance::JoinedParty != nullptr; });
    Step(2);
    EXPECT_FALSE(Shows("CreateParty"));
    EXPECT_TRUE(Part<Engine::Toggle>("Party/ShareExp").IsOn());

    Activate("Bob");
    Step();
    // The menu opened by activating Bob acts on him, so the invitation needs no name.
    Click("PlayerMenu/InviteToParty");
    Until([&] { return AtBob([](Device&) { return Shows("PartyInvitation"); }); });
    EXPECT_EQ(AtBob([](Device&) { return TextOf("PartyInvitation/Inviter"); }), "Alice");
    AtBob([](Device&) { Click("PartyInvitation/Accept"); });
    Until([] { return GameInstance::JoinedParty->CountMember() == 2; });
    StepSeconds(0.5);
    EXPECT_TRUE(ShowsText("Member: 2/8") || ShowsText("Member: 2/"));
    // The leader may kick Bob, and is offered no kick of her own on the first row, which is hers.
    const auto kickShown = [](int row) {
        // Rows are taken by position in the list: 0 is Alice, the leader, and 1 is Bob.
        return Element("Party/Members/Items")->Children()[row]->FindDescendant("Kick")->IsActive();
    };
    EXPECT_FALSE(kickShown(0));
    EXPECT_TRUE(kickShown(1));
    EXPECT_TRUE(Element("Party/Members/Items")->Children()[0]->FindDescendant("Leader")->IsActive());
    EXPECT_EQ(AtBob([](Device&) {
                  Click("MenuBar/OpenParty");
                  Step(2);
                  return TextOf("Party/Members/Items/Title");
              }),
              "Alice");

    // Bob speaks to the party alone.
    AtBob([](Device&) { Say("/p ready"); });
    // Alice hears the party line because she is a member. The prefix and colour tell it from local
    // chat.
    Until([] { return Hears("<color=cyan>(PARTY) Bob: ready</color>"); });

    // Alice hands Bob the lead, after a question.
    Click(Element("Party/Members/Items")->Children()[1]);
    // Promote works on the row that was just clicked.
    Click("Party/Promote");
    Step();
    EXPECT_EQ(TextOf("MessageDialog/Description"), "You sure you want to promote Bob to party leader?");
    Click("MessageDialog/Yes");
    Until([] { return GameInstance::JoinedParty && GameInstance::JoinedParty->leaderId == "Bob"; });
    Step(2);
    // The settings belong to the leader, so they vanish from Alice's window once Bob leads.
    EXPECT_FALSE(Shows("Party/Setting"));

    // Once Alice has left, Bob's window no longer counts her among those online.
    Until([&] { return AtBob([](Device&) { return TextOf("Party/OnlineCount") == "2/2"; }); });
    // Bob's window has shown 2/2 by now, so the 1/1 awaited below can only come from her leaving.
    Click("Party/Leave");
    Step();
    Click("MessageDialog/Yes");
    Until([] { return GameInstance::JoinedParty == nullptr; });
    Until([&] {
        return AtBob([](Device&) {
            // The null check comes first, since the party may not be there at the moment of a
            // poll.
            return GameInstance::JoinedParty && GameInstance::JoinedParty->CountMember() == 1 &&
                   TextOf("Party/OnlineCount") == "1/1";
        });
    });
}

TEST_F(TwoPlayers, AnUnansweredInvitationOrTradeRequestCountsDownAndCloses) {
    Click("MenuBar/OpenParty");
    Step();
    Click("Party/Create");
    Step();
    Click("CreateParty/Confirm");
    Until([] { return GameInstance::JoinedParty != nullptr; });
    Activate("Bob");
    Step();
    Click("PlayerMenu/InviteToParty");
    Until([&] { return AtBob([](Device&) { return Shows("PartyInvitation"); }); });
    EXPECT_EQ(AtBob([](Device&) { return TextOf("PartyInvitation/TimeLeft"); }), "Lapses in 10 s");
    // Bob's clock runs beside this one, not in step with it.
    StepSeconds(4);
    // Four seconds off ten leave 6. Bob's clock may lag a little, and the count then still reads
    // 7.
    EXPECT_THAT(AtBob([](Device&) { return TextOf("PartyInvitation/TimeLeft"); }),
                ::testing::AnyOf("Lapses in 6 s", "Lapses in 7 s"));
    // Four and seven make eleven seconds, one more than the invitation lasts.
    StepSeconds(7);
    EXPECT_FALSE(AtBob([](Device&) { return Shows("PartyInvitation"); }));

    Activate("Bob");
    Step();
    Click("PlayerMenu/Trade");
    Until([&] { return AtBob([](Device&) { return Shows("TradeRequest"); }); });
    // The length of a trade request is a setting of the game, so it is read instead of repeated.
    // The window counts in whole seconds, rounded up, and the half second added below covers the
    // difference between the clocks.
    const auto seconds = GameInstance::Singleton()->dealingRequestDuration;
    EXPECT_EQ(AtBob([](Device&) { return TextOf("TradeRequest/TimeLeft"); }),
              fmt::format("Lapses in {} s", std::ceil(seconds)));
    StepSeconds(seconds + 0.5);
    EXPECT_FALSE(AtBob([](Device&) { return Shows("TradeRequest"); }));
}

TEST_F(TwoPlayers, AGuildIsFoundedAndTheOtherJoinsByInvitation) {
    Click("MenuBar/OpenGuild");
    Step();
    EXPECT_TRUE(Shows("Guild/NoGuild"));
    Click("Guild/Create");
    Step();
    // The click gives the field the focus, without which the typed name would go elsewhere.
    Click("CreateGuild/NewGuildName");
    Type("Lanterns");
    Click("CreateGuild/Found");
    Until([] { return GameInstance::JoinedGuild != nullptr; });
    StepSeconds(0.3);
    EXPECT_FALSE(Shows("CreateGuild"));
    EXPECT_EQ(TextOf("Guild/GuildName"), "Lanterns");
    EXPECT_EQ(TextOf("Guild/Leader"), "Leader: Alice");

    Activate("Bob");
    Step();
    Click("PlayerMenu/InviteToGuild");
    Until([&] { return AtBob([](Device&) { return Shows("GuildInvitation"); }); });
    EXPECT_EQ(AtBob([](Device&) { return TextOf("GuildInvitation/GuildName"); }), "Lanterns");
    AtBob([](Device&) { Click("GuildInvitation/Accept"); });
    // The count is read on Alice's side, so it proves that the host has taken Bob in, not just
    // that he pressed Accept.
    Until([] { return GameInstance::JoinedGuild->CountMember() == 2; });
    StepSeconds(0.3);
    Click("Guild/MembersTab");
    Step();
    EXPECT_TRUE(ShowsText("Bob"));

    // The leader's message reaches the member's window.
    Click("Guild/InfoTab");
    Click("Guild/MessageField");
    Type("Meet at the mill");
    Click("Guild/SetMessage");
    Until([&] {
        return AtBob([](Device&) {
            // The same button opens and closes the window. Each poll closes it again before
            // returning, so the next one starts from the same state and reads the message afresh.
            Click("MenuBar/OpenGuild");
            Step(2);
            const bool shown = TextOf("Guild/Message") == "Meet at the mill";
            Click("MenuBar/OpenGuild");
            return shown;
        });
    });
}

TEST_F(TwoPlayers, TheyTradeGoldAndItemsThroughTheTradeWindows) {
    Activate("Bob");
    Step();
    Click("PlayerMenu/Trade");
    Until([&] { return AtBob([](Device&) { return Shows("TradeRequest"); }); });
    EXPECT_EQ(AtBob([](Device&) { return TextOf("TradeRequest/PartnerName"); }), "Alice");
    AtBob([](Device&) { Click("TradeRequest/Accept"); });
    // Both trade windows must be up before either side makes an offer.
    Until([&] { return Shows("Trade") && AtBob([](Device&) { return Shows("Trade"); }); });
    EXPECT_EQ(TextOf("Trade/Partner/PartnerName"), "Bob");

    AtBob([](Device&) {
        Click("Trade/OfferGold");
        Step();
        Click("InputDialog/Field");
        Type("100");
        Click("InputDialog/Confirm");
    });
    Until([] { return TextOf("Trade/Theirs/Gold") == "Gold: 100"; });
    // Bob offers pebbles from his bag, which knows that a trade is on.
    AtBob([](Device&) {
        Click("MenuBar/OpenInventory");
        Step();
        EXPECT_FALSE(RectOf("Inventory").Overlaps(RectOf("Trade"))) << "the bag opens beside the trade";
        // The first slot holds the ten pebbles that Bob started with.
        Click(Element("Inventory/Bag/Items")->Children()[0]);
        Step();
        Click("Inventory/Item/Offer");
        Step();
        Click("InputDialog/Field");
        // The stack of ten has two digits. Two backspaces make room for the new amount, so that 2
        // is offered.
        Press(Engine::KeyCode::Backspace);
        Press(Engine::KeyCode::Backspace);
        Type("2");
        Click("InputDialog/Confirm");
        Step();
        // Closes the bag again, as the button toggles it.
        Click("MenuBar/OpenInventory");
    });
    Until([] { return Element("Trade/Theirs/Offered/Items")->FindInChildren<UICharacterItem>() != nullptr; });
    // What Bob offers is not in Alice's bag: its view can act on no slot of hers.
    EXPECT_EQ(Part<UICharacterItem>("Trade/Theirs/Offered/Items").GetInventoryType(), InventoryType::Unknow);

    Click("Trade/Lock");
    AtBob([](Device&) { Click("Trade/Lock"); });
    // Confirm is offered once both sides have locked, so this wait also covers Bob's lock reaching
    // Alice.
    Until([] { return Shows("Trade/Confirm"); });
    EXPECT_EQ(TextOf("Trade/Theirs/State"), "Locked");
    const int32_t gold = Own()->Gold();
    Click("Trade/Confirm");
    AtBob([](Device&) {
        // Bob waits in his own process, as his window may learn of the locks later than hers.
        EXPECT_TRUE(StepUntil([] { return Shows("Trade/Confirm"); }));
        Click("Trade/Confirm");
    });
    Until([] { return !Shows("Trade"); });
    // Alice offered nothing, so the trade changes her gold by exactly Bob's hundred.
    EXPECT_EQ(Own()->Gold(), gold + 100);
    int pebbles = 0;
    // Empty slots are skipped, and the amounts are summed in case the pebbles lie in more than one
    // stack. Ten of her own and two from Bob make 12.
    for (const CharacterItemPtr& item : Own()->NonEquipItems())
        pebbles += item && item->dataId == DataIdOf("items/pebble") ? item->amount : 0;
    EXPECT_EQ(pebbles, 12);
    Until([&] { return !AtBob([](Device&) { return Shows("Trade"); }); });
}

} // namespace
} // namespace Orvane::Testing
