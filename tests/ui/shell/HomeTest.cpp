/*
 * Plays through the home screen as a player would and checks what each choice leaves in the
 * network manager or the settings. The fixture loads the game and its services before it spawns
 * the home screen, because the tests expect a manager to be there. Answers from hosts are raised
 * directly on the discovery object, so the list can be tested without other machines. The last
 * test enters the world and watches the loading screen on the way.
 */
#include "engine/graphics/Quality.h"
#include "engine/scene/Application.h"
#include "host/DiscoveryData.h"
#include "support/GameUiTest.h"
#include "ui/shell/home/UISceneHome.h"
#include "ui/shell/launch/UINetworkSceneLoading.h"

namespace Orvane::Testing {
namespace {

using Engine::KeyCode;
using StartType = LanRpgNetworkManager::GameStartType;

class Home : public GameUiTest {
protected:
    Home() {
        Spawn(R"({"template": "ui/shell/services"})");
        LoadGame();
        StepSeconds(0.5);
        home = Spawn(R"({"template": "ui/home/home"})")->GetComponent<UISceneHome>();
        Step();
    }

    void Answer(const std::string& address, const std::string& text) {
        // Raises the event as if a host at this address had answered; nothing travels over the
        // network.
        manager->CacheDiscovery()->onAnswer.Raise({address, 1}, text);
    }

    UISceneHome* home = nullptr;
};

TEST_F(Home, EachWayToPlaySetsTheManagerUpAndLeadsToTheCharacters) {
    Press(KeyCode::GamepadDown);
    EXPECT_EQ(SelectedName(), "SinglePlayer");
    Press(KeyCode::GamepadSouth);
    EXPECT_EQ(manager->startType, StartType::SinglePlayer);
    // Goes back to the main menu, from which the next way to play begins.
    home->ClearHistory();

    Click("Multiplayer");
    Click("LanConnection/Host");
    EXPECT_EQ(manager->startType, StartType::Host);
    home->ClearHistory();

    Click("Multiplayer");
    EXPECT_EQ(TextOf("Address/Entered"), "127.0.0.1");
    Click("Address");
    Press(KeyCode::Backspace);
    Type("7 ");
    Click("LanConnection/Join");
    EXPECT_EQ(manager->startType, StartType::Client);
    EXPECT_EQ(manager->networkAddress, "127.0.0.7");
    home->ClearHistory();

    Click("Exit");
    EXPECT_TRUE(Engine::Application::IsQuitting());
}

TEST_F(Home, TheLanScreenListsEachHostOnceAndKeepsThePlayersChoice) {
    Click("Multiplayer");
    EXPECT_TRUE(manager->CacheDiscovery()->IsSearching());
    // Host serves as a marker: with no entry chosen, the join button must do nothing, and so the
    // value stays.
    manager->startType = StartType::Host;
    Click("JoinSelected");
    EXPECT_EQ(manager->startType, StartType::Host);
    Answer("127.0.0.9", "not JSON");
    EXPECT_TRUE(IsShown("Hosts/Empty"));

    Answer("127.0.0.2", DiscoveryData{"a", "Ann", 1}.ToJson());
    Answer("127.0.0.3", DiscoveryData{"b", "Bob", 2}.ToJson());
    Click(Element("Hosts/Items")->Children()[1]);
    // The id "b" is known already, so this answer updates Bob's entry instead of adding a third.
    // The choice made before stays on it, and joining uses the new address, 127.0.0.4.
    Answer("127.0.0.4", DiscoveryData{"b", "Bobby", 12345}.ToJson());
    EXPECT_EQ(Element("Hosts/Items")->Children().size(), 2u);
    EXPECT_TRUE(ShowsText("Lv: 12,345"));
    EXPECT_FALSE(IsShown("Hosts/Empty"));
    Click("JoinSelected");
    EXPECT_EQ(manager->networkAddress, "127.0.0.4");

    home->ClearHistory();
    Click("Multiplayer");
    // Leaving the screen also has to end the search that opening it began.
    Press(KeyCode::Escape);
    EXPECT_TRUE(IsShown("MainMenu"));
    EXPECT_FALSE(manager->CacheDiscovery()->IsSearching());
}

TEST_F(Home, TheSettingsWindowChangesLanguageVolumeAndQuality) {
    Click("OpenSettings");
    Click("FRA");
    EXPECT_EQ(TextOf("Settings/WindowTitle"), "Options");

    Click("SoundTab");
    // The click lands in the middle of the slider, hence 50%.
    Click("Bgm/Volume");
    EXPECT_EQ(TextOf("Bgm/Percent"), "50%");

    Click("DetailTab");
    // The toggle is read before and after choosing the low quality, so the test shows that the
    // choice switched it off.
    EXPECT_TRUE(Part<Toggle>("ShadowsSoft").IsOn());
    Click("DisplayTab");
    Click("QualityLow");
    EXPECT_EQ(Engine::Quality::Current().Level(), 0);
    Click("DetailTab");
    EXPECT_FALSE(Part<Toggle>("ShadowsSoft").IsOn());
}

TEST_F(Home, TheLoadingScreenCoversTheWayIntoTheWorld) {
    const Ref<SceneObject> screen = UINetworkSceneLoading::Singleton()->rootObject;
    manager->selectedCharacter = NewCharacter("Alice");
    manager->startType = StartType::SinglePlayer;
    ASSERT_TRUE(manager->StartGame());
    EXPECT_TRUE(StepUntil([&] { return screen->IsActive(); }, 0.1));
    int uncovered = 0;
    EXPECT_TRUE(StepUntil([&] {
        // Counts each check at which the screen is not active, up to the moment the playing
        // character exists. A single gap would make the count differ from 0.
        uncovered += !screen->IsActive();
        return GameInstance::PlayingCharacterEntity() != nullptr;
    }));
    EXPECT_EQ(uncovered, 0);
    EXPECT_TRUE(StepUntil([&] { return !screen->IsActive(); }, 1));
}

} // namespace

} // namespace Orvane::Testing
