/*
 * Walks the way from the home screen through the character list and the creation window to a
 * character in the world. The fixture loads the game data and spawns the home screen but starts no
 * game, so a test that needs a player presses Start and then awaits it. Characters that a test
 * needs beforehand are saved before the mode button is clicked, and results are checked both on
 * the screen and in the save system. The hosting test also holds a real UDP port, so that the
 * start fails for a genuine reason.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>

#include "gamedata/settings/NetworkSetting.h"

#include "host/saves/BaseGameSaveSystem.h"
#include "models/BaseCharacterModel.h"
#include "support/GameUiTest.h"
#include "ui/character/roster/UICharacterCreate.h"
#include "ui/character/roster/UICharacterList.h"
#include "ui/shell/home/UISceneHome.h"

namespace Orvane::Testing {
namespace {

/// The way from the home screen into the world, on the shipped layouts.
class Roster : public GameUiTest {
protected:
    // A derived fixture has to hand its files in here, because this constructor already loads the
    // game data and spawns the home screen before the derived body runs.
    explicit Roster(std::map<std::string, std::string> files = {}) {
        AddFiles(std::move(files));
        AddFiles({
            {"factions/dawn.json", R"({"type": "Faction", "defaultTitle": "Dawn"})"},
            {"factions/sealed.json", R"({"type": "Faction", "defaultTitle": "Sealed", "isLocked": true})"},
        });
        Spawn(R"({"template": "ui/shell/services"})");
        LoadGame();
        StepSeconds(0.5);
        home = Spawn(R"({"template": "ui/home/home"})")->GetComponent<UISceneHome>();
        Step();
    }

    BaseGameSaveSystem& Saves() const { return *game->SaveSystem(); }

    std::vector<PlayerCharacterDataPtr> Saved() const { return Saves().LoadCharacters(); }

    /// A class id of 0 is that of a class that the game no longer has.
    void Save(const std::string& name, int32_t dataId = DataIdOf("classes/hero")) {
        PlayerCharacterDataPtr character = NewCharacter(name);
        // Replaces the class that NewCharacter gave before the character is written, so the save
        // itself holds the id of the missing class.
        character->SetDataId(dataId);
        Saves().SaveCharacter(*character);
    }

    static int ShownEntries(std::string_view list) {
        int shown = 0;
        // Adds 1 for an active entry and 0 for an inactive one.
        for (const SceneObject* entry : Element(list)->Children())
            shown += entry->IsActive();
        return shown;
    }

    // Replaces whatever the name field holds and presses Create; the creation window must be open.
    // End puts the caret behind the last letter, so the 40 backspaces can reach the whole text.
    // The longest name typed in these tests has 18 characters, so nothing is left of an earlier
    // attempt.
    void NameAndCreate(const std::string& name) {
        Click("CharacterCreate/Name");
        Press(Engine::KeyCode::End);
        for (int i = 0; i < 40; ++i)
            Press(Engine::KeyCode::Backspace);
        Type(name);
        Click("CharacterCreate/Create");
    }

    UISceneHome* home = nullptr;
};

TEST_F(Roster, ANewCharacterIsMadeChosenAndPlayed) {
    Click("SinglePlayer");
    EXPECT_TRUE(IsShown("CharacterList"));
    EXPECT_TRUE(IsShown("Characters/Empty"));
    EXPECT_FALSE(IsShown("CharacterList/Start"));

    Click("CharacterList/New");
    EXPECT_TRUE(IsShown("CharacterCreate"));
    EXPECT_EQ(ShownEntries("Bodies/Items"), 1);
    EXPECT_EQ(ShownEntries("Classes/Items"), 1);
    EXPECT_EQ(ShownEntries("Factions/Items"), 1) << "a locked faction is never offered";
    EXPECT_TRUE(ShowsText("Dawn"));
    auto& create = Part<UICharacterCreate>("CharacterCreate");
    ASSERT_TRUE(create.SelectedModel()) << "the chosen body stands in the preview";
    EXPECT_TRUE(create.SelectedModel()->Owner().IsActive());

    NameAndCreate("  Brennan  ");
    EXPECT_TRUE(IsShown("CharacterList"));
    // Read before the game starts, so that the id can be compared with that of the spawned player
    // at the end.
    const std::vector<PlayerCharacterDataPtr> saved = Saved();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]->CharacterName(), "Brennan");
    // An id is 16 characters long, each taken from the 64 letters, digits, underscore and hyphen
    // listed below.
    EXPECT_EQ(saved[0]->Id().size(), 16u);
    EXPECT_EQ(saved[0]->Id().find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890_-"),
              std::string::npos);
    // No faction, body or class was clicked, so these are the choices the window made by itself.
    EXPECT_EQ(saved[0]->FactionId(), DataIdOf("factions/dawn"));
    EXPECT_EQ(saved[0]->DataId(), DataIdOf("classes/hero"));
    EXPECT_EQ(TextOf("Characters/Items"), "Brennan");
    EXPECT_TRUE(ShowsText("Lv: 1"));
    EXPECT_TRUE(IsShown("CharacterList/Start"));

    Click("CharacterList/Start");
    AwaitPlayer();
    EXPECT_EQ(player->CharacterName(), "Brennan");
    EXPECT_EQ(player->Id(), saved[0]->Id());
}

TEST_F(Roster, ANameIsTrimmedAndMeasuredBeforeItIsSaved) {
    Click("SinglePlayer");
    Click("CharacterList/New");
    // A null refusal means that the name is accepted. Length counts after trimming: five spaces
    // measure 0 and are too short, 17 letters are too long, and the 18 typed characters with a
    // space at each end come down to 16 and pass. The two-letter name passes at the lower end.
    const struct {
        std::string name;
        const char* refusal;
    } cases[] = {
        {"A", "Character name is too short"},
        {"     ", "Character name is too short"},
        {"Abcdefghijklmnopq", "Character name is too long"},
        {" Abcdefghijklmnop ", nullptr},
        {"Al", nullptr},
    };
    size_t made = 0;
    for (const auto& [name, refusal] : cases) {
        SCOPED_TRACE(name);
        // An accepted name leads back to the list, so the window must be opened again; after a
        // refusal it is still open.
        if (!IsShown("CharacterCreate"))
            Click("CharacterList/New");
        NameAndCreate(name);
        if (refusal) {
            EXPECT_EQ(TextOf("MessageDialog/Description"), refusal);
            EXPECT_TRUE(IsShown("CharacterCreate"));
            Click("MessageDialog/Okay");
        } else {
            EXPECT_TRUE(IsShown("CharacterList"));
            ++made;
        }
        // Checked after refusals too, so a refused name must not leave a save behind.
        EXPECT_EQ(Saved().size(), made);
    }
}

TEST_F(Roster, TheListOffersRoomOnlyUpToTheLimitAndDeletesWithoutAsking) {
    for (int i = 0; i < 5; ++i)
        Save(fmt::format("Hero{}", i));
    // The sixth save takes no room in the list: after one deletion below, four usable characters
    // and this one are still saved, yet a new character is offered again.
    Save("Stranger", 0);
    Click("SinglePlayer");
    EXPECT_EQ(ShownEntries("Characters/Items"), 5) << "a character of a class that is gone is left out";
    EXPECT_FALSE(IsShown("CharacterList/New"));
    EXPECT_TRUE(IsShown("CharacterList/Full"));
    const auto& list = Part<UICharacterList>("CharacterList");
    ASSERT_TRUE(list.SelectedPlayerCharacterData());
    // Choosing in the list also sets the manager's character, here without a click.
    EXPECT_EQ(manager->selectedCharacter, list.SelectedPlayerCharacterData());

    Click(Element("Characters/Items")->Children()[2]);
    // The id is copied before the click, because the selection moves to another character once
    // this one is deleted.
    const std::string deleted = list.SelectedPlayerCharacterData()->Id();
    Click("CharacterList/Delete");
    EXPECT_EQ(ShownEntries("Characters/Items"), 4);
    EXPECT_TRUE(IsShown("CharacterList/New"));
    EXPECT_FALSE(IsShown("CharacterList/Full"));
    // Reads the saves again, so the deletion has to reach the save system and not only the list on
    // the screen.
    for (const PlayerCharacterDataPtr& character : Saved())
        EXPECT_NE(character->Id(), deleted);
    ASSERT_TRUE(list.SelectedPlayerCharacterData()) << "the newest one left is chosen";
}

/// A UDP port on loopback that this test holds for as long as it lives.
class HeldPort {
public:
    // Binds to port 0, which lets the system pick a free port, and asks for the number afterwards.
    // A bound UDP socket is enough to occupy the port; nothing needs to be received on it. If any
    // step fails, the port stays 0, and the test checks for that before it goes on.
    HeldPort() : _socket(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
        // Address and port are kept in network byte order, hence the conversion here and the one
        // back when the port is read.
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
        socklen_t size = sizeof address;
        if (_socket >= 0 && bind(_socket, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
            getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            port = ntohs(address.sin_port);
    }
    ~HeldPort() {
        if (_socket >= 0)
            close(_socket);
    }
    // A copy would close the same descriptor a second time, perhaps after the system has given its
    // number to something else.
    HeldPort(const HeldPort&) = delete;
    HeldPort& operator=(const HeldPort&) = delete;

    int port = 0;

private:
    int _socket;
};

TEST_F(Roster, HostingOnAPortThatIsTakenTellsThePlayer) {
    Save("Brennan");
    // Lives until the end of the test, so the port is still held during both starts.
    const HeldPort held;
    ASSERT_NE(held.port, 0);
    game->GetNetworkSetting()->networkPort = held.port;
    Click("Multiplayer");
    Click("LanConnection/Host");
    // Choosing to host only leads to the character list. The refusal comes when Start is pressed,
    // not before.
    ASSERT_TRUE(IsShown("CharacterList"));
    EXPECT_FALSE(IsShown("MessageDialog"));

    Click("CharacterList/Start");
    Step();
    EXPECT_FALSE(manager->IsNetworkActive());
    // The log names the port and the system's reason, while the dialog below tells the player in
    // plain words.
    EXPECT_THAT(TakeErrors(),
                ::testing::ElementsAre(fmt::format("Cannot listen on port {} (Address already in use)", held.port)));
    ASSERT_TRUE(IsShown("MessageDialog"));
    EXPECT_EQ(TextOf("MessageDialog/WindowTitle"), "Error");
    EXPECT_EQ(TextOf("MessageDialog/Description"),
              "Cannot start the game. Another program may be using the game's network port.");
    Click("MessageDialog/Okay");
    EXPECT_TRUE(IsShown("CharacterList")) << "the player can choose again";

    // With a port of 0 the second start succeeds, although the first port is still held.
    game->GetNetworkSetting()->networkPort = 0;
    Click("CharacterList/Start");
    AwaitPlayer();
    EXPECT_EQ(player->CharacterName(), "Brennan");
}

TEST_F(Roster, ACharacterOfAMapThatIsGoneStartsWhereItsClassBegins) {
    PlayerCharacterDataPtr character = NewCharacter("Wanderer");
    character->SetCurrentMapName("flooded");
    Saves().SaveCharacter(*character);
    Click("SinglePlayer");
    ASSERT_TRUE(manager->selectedCharacter);
    // The unknown map has already been replaced when the character is chosen in the list, before
    // Start is pressed.
    EXPECT_EQ(manager->selectedCharacter->CurrentMapName(), "field");
    Click("CharacterList/Start");
    AwaitPlayer();
    EXPECT_EQ(player->CharacterName(), "Wanderer");
}

TEST_F(Roster, ACharacterThatCannotBeSavedIsNotCreated) {
    Click("SinglePlayer");
    Click("CharacterList/New");
    bool created = false;
    // The event stands for a finished creation, so it must not fire when the save fails.
    Part<UICharacterCreate>("CharacterCreate").eventOnCreateCharacter.Add([&] { created = true; });
    // The saves go to a folder that is a file, so the write fails.
    const std::filesystem::path blocked = DataFolder() / "blocked";
    // The temporary stream is closed at the end of this statement, so the file exists before the
    // data folder is pointed at it. The switch comes only after the creation window is open, so
    // just the save meets the blocked folder.
    std::ofstream(blocked).put('x');
    Engine::Files::SetDataFolder(blocked);
    NameAndCreate("Brennan");
    EXPECT_EQ(TextOf("MessageDialog/Description"),
              "Cannot save the character: the game's data folder cannot be written.");
    EXPECT_FALSE(created);
    EXPECT_TRUE(IsShown("CharacterCreate"));
    // Takes the errors logged by the failed write without checking their wording.
    TakeErrors();
}

/// A game whose one body may take no class.
class ClasslessRoster : public Roster {
protected:
    // The hero body is given with an empty PlayerCharacterEntity, so it names no class that it may
    // take.
    ClasslessRoster()
        : Roster({{"entities/hero.json", R"({"components": {"NetIdentity": {}, "CapsuleMover": {"center": [0, 1, 0]},
            "CharacterModel2D": {}, "CharacterControllerEntityMovement": {}, "PlayerCharacterEntity": {}}})"}}) {}
};

TEST_F(ClasslessRoster, NothingIsCreatedWithoutAClass) {
    Click("SinglePlayer");
    Click("CharacterList/New");
    // A body without any class is not offered at all, so there is nothing to choose in the window.
    EXPECT_EQ(ShownEntries("Bodies/Items"), 0);
    bool created = false;
    Part<UICharacterCreate>("CharacterCreate").eventOnCreateCharacter.Add([&] { created = true; });
    // The name is of a valid length, so the refusal can only come from the missing choice of body
    // and class.
    NameAndCreate("Nobody");
    EXPECT_EQ(TextOf("MessageDialog/Description"), "Invalid character data");
    EXPECT_FALSE(created);
    EXPECT_TRUE(IsShown("CharacterCreate"));
    EXPECT_TRUE(Saved().empty());
}

} // namespace
} // namespace Orvane::Testing
