/*
 * Exercises the login, registration, server list and home screens of a device with a real
 * connection to the fixture's central server. SetUp builds the device by hand and waits until it
 * is connected, and each test then creates bare screen components and gives them just the fields
 * it needs. Clicks send requests whose results come back through events such as onLoginSuccess, so
 * tests count events and wait for them. Preferences, stored secrets and the session outlive a
 * screen, and several tests set them beforehand to see what the screen leaves there.
 */
#include "../client/CentralFixture.h"
#include "engine/base/Preferences.h"
#include "engine/base/SecretStore.h"
#include "gamedata/GameSession.h"
#include "mmo/client/ui/UIMmoScreens.h"
#include "ui/UITypes.h"
#include "ui/shell/dialogs/UISceneGlobal.h"

namespace Orvane::MMO::Testing {
namespace {

/// The login and registration panels of a device connected to a central server, with bare fields.
class MmoScreens : public CentralFixture {
public:
    MMOClientInstance* instance = nullptr;

    MmoScreens() {
        RegisterUITypes();
        MMO::RegisterMmoScreenTypes();
    }

    void SetUp() override {
        CentralFixture::SetUp();
        MMOClientInstance::ClearClientData();
        SceneObject* device = Engine::World::Create("Online");
        // This is the client on the device. Inside this method it hides the fixture's member of
        // the same name, which is the server.
        auto* central = device->AddComponent<CentralNetworkManager>();
        // The object is off while the instance is added and given its manager, so the instance
        // does not become active before the field is set.
        device->SetActive(false);
        instance = device->AddComponent<MMOClientInstance>();
        instance->centralNetworkManager = central;
        device->SetActive(true);
        instance->StartCentralClient("127.0.0.1", CentralPort());
        ASSERT_TRUE(Eventually([&] { return instance->IsConnectedToCentralServer(); }));
    }
    void TearDown() override { MMOClientInstance::ClearClientData(); }

    // Makes a field on an object of its own, without a layout. The screens take any wrapper that
    // is assigned to them, so a test chooses which fields a form has.
    static InputFieldWrapper* Field(const char* name) {
        return Engine::World::Create(name)->AddComponent<InputFieldWrapper>();
    }
};

TEST_F(MmoScreens, ALoginSendsOneRequestHowEverOftenItIsClickedAndForgetsTheNameUnlessAskedToKeepIt) {
    database.accounts["alice"] = {.userId = "u-alice", .password = "pw"};
    // A name left from an earlier login. With none stored, the last check of this test would hold
    // even if the screen never touched the preference.
    Engine::Preferences::SetString("_USERNAME_", "someone");
    auto* login = Engine::World::Create("Login")->AddComponent<UIMmoLogin>();
    login->uiTextUsername = Field("Name");
    login->uiTextPassword = Field("Password");
    int succeeded = 0;
    int failed = 0;
    login->onLoginSuccess.Add([&] { ++succeeded; });
    login->onLoginFail.Add([&] { ++failed; });

    // Nothing goes out without a name or a password.
    login->OnClickLogin();
    // The first click had neither name nor password, the second has a name only. The database
    // counts password checks, so a count of 0 shows that neither attempt got that far.
    login->SetUsername("alice");
    login->OnClickLogin();
    EXPECT_EQ(database.passwordChecks, 0);
    EXPECT_FALSE(login->LoggingIn());

    login->SetPassword("pw");
    // The second click comes before any frame is stepped, while the first request is still open.
    // It must be ignored: the database has to see one check, and one success has to be reported.
    login->OnClickLogin();
    login->OnClickLogin();
    EXPECT_TRUE(login->LoggingIn());
    ASSERT_TRUE(Eventually([&] { return succeeded + failed > 0; }));
    // One more frame lets a second result arrive, if there were one, before the counts are
    // compared.
    Step();
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(database.passwordChecks, 1);
    EXPECT_FALSE(login->LoggingIn());
    EXPECT_EQ(GameSession::UserId, "u-alice");
    // Neither toggle is there, so the name that was remembered is gone.
    EXPECT_EQ(Engine::Preferences::GetString("_USERNAME_"), "");
}

TEST_F(MmoScreens, ALoginRefusedForItsWaitSaysForHowLongAndNotThatThePasswordIsWrong) {
    database.accounts["alice"] = {.userId = "u-alice", .password = "pw"};
    auto* login = Engine::World::Create("Login")->AddComponent<UIMmoLogin>();
    login->uiTextUsername = Field("Name");
    login->uiTextPassword = Field("Password");
    int failed = 0;
    login->onLoginFail.Add([&] { ++failed; });
    login->SetUsername("alice");
    // Waits for the failure count to rise above its value before the click, so each call ends on
    // its own answer and not on an earlier one. The text is then read from the shared message
    // dialog.
    const auto tryPassword = [&](const char* password) {
        const int before = failed;
        login->SetPassword(password);
        login->OnClickLogin();
        EXPECT_TRUE(Eventually([&] { return failed > before; }));
        return UISceneGlobal::Singleton()->uiMessageDialog->Description();
    };
    // Uses up exactly the allowed number of failures, each still reported as a wrong password. The
    // next attempt uses the right password, so only the enforced wait can explain its refusal.
    for (int i = 0; i < CentralNetworkManager::MAX_LOGIN_FAILURES; ++i) {
        EXPECT_EQ(tryPassword("guess"), "Invalid username or password");
    }
    // The wait is counted on the server's clock and told on the device's, a second's turn between them.
    EXPECT_THAT(tryPassword("pw"),
                testing::MatchesRegex("Too many failed logins from here\\. Try again in (29|30) s\\."));
    TakeErrors();
}

/// A protected store that keeps its entries in memory.
class KeptSecrets : public Engine::SecretStore::Backend {
public:
    // Becomes the store of the whole process for as long as the object lives. The destructor takes
    // it out again, so that no pointer to a dead object stays installed.
    KeptSecrets() { Engine::SecretStore::Install(this); }
    ~KeptSecrets() override { Engine::SecretStore::Install(nullptr); }
    std::string Get(std::string_view name) override {
        const auto found = entries.find(std::string(name));
        // A missing entry reads as an empty string, the same as one that was cleared.
        return found == entries.end() ? std::string() : found->second;
    }
    bool Set(std::string_view name, std::string_view value) override {
        // Setting an empty value removes the entry, so the map never holds an empty one through
        // this path.
        if (value.empty())
            entries.erase(std::string(name));
        else
            entries[std::string(name)] = value;
        return true;
    }
    std::map<std::string, std::string> entries;
};

TEST_F(MmoScreens, ARememberedNameAndPasswordLogInByThemselvesAndAreKeptOnlyAsTheTogglesSay) {
    database.accounts["alice"] = {.userId = "u-alice", .password = "pw"};
    KeptSecrets secrets;
    // Plays one start of the login screen with the two toggles as given, and waits for the login
    // that starts without a click. It returns whether automatic login is still switched on
    // afterwards, and leaves the device with a new connection that is not logged in.
    const auto login = [&](bool rememberName, bool autoLogin) {
        SceneObject* root = Engine::World::Create("Login");
        // Fields and toggles have to be in place before the screen becomes active, since
        // activation is what sets off the login.
        root->SetActive(false);
        auto* screen = root->AddComponent<UIMmoLogin>();
        screen->uiTextUsername = Field("Name");
        screen->uiTextPassword = Field("Password");
        screen->toggleRememberUsername = Engine::World::Create("Remember", root)->AddComponent<Engine::Toggle>();
        // Setting the toggle without notice puts it in its starting state without running what a
        // player's click would run.
        screen->toggleRememberUsername->SetIsOnWithoutNotify(rememberName);
        screen->toggleAutoLogin = Engine::World::Create("Auto", root)->AddComponent<Engine::Toggle>();
        screen->toggleAutoLogin->SetIsOnWithoutNotify(autoLogin);
        int succeeded = 0;
        screen->onLoginSuccess.Add([&succeeded] { ++succeeded; });
        // Emptied so that the id found below can only come from this login and not from the run
        // before.
        GameSession::UserId.clear();
        root->SetActive(true);
        Step();
        EXPECT_TRUE(Eventually([&] { return succeeded == 1; })) << "it logs in by itself before anything is clicked";
        Step();
        EXPECT_EQ(GameSession::UserId, "u-alice");
        // A fresh connection for the next start: this one is logged in.
        instance->StopCentralClient();
        instance->StartCentralClient();
        EXPECT_TRUE(Eventually([&] { return instance->IsConnectedToCentralServer(); }));
        return screen->toggleAutoLogin->IsOn();
    };
    // Offered, since the device has a protected store.
    Engine::Preferences::SetString("_USERNAME_", "alice");
    // The first run finds both a name and a password stored, as an earlier automatic login would
    // have left them.
    secrets.entries["_PASSWORD_"] = "pw";
    // The name toggle is off here, yet the name stays: automatic login needs it at the next start.
    EXPECT_TRUE(login(false, true));
    EXPECT_EQ(Engine::Preferences::GetString("_USERNAME_"), "alice");
    EXPECT_EQ(secrets.Get("_PASSWORD_"), "pw");
    // The password must stay in the protected store alone, so the ordinary preferences are checked
    // under the same key.
    EXPECT_TRUE(Engine::Preferences::GetString("_PASSWORD_").empty()) << "never among the preferences";

    // Without automatic login only the name stays, and only where it is to be remembered.
    login(true, false);
    EXPECT_EQ(Engine::Preferences::GetString("_USERNAME_"), "alice");
    EXPECT_EQ(secrets.Get("_PASSWORD_"), "");
    // The run before erased the password, so it is put back. The name is still stored from that
    // run, and the two together let the screen log in once more.
    secrets.entries["_PASSWORD_"] = "pw";
    // With both toggles off the login still succeeds, but afterwards neither the name nor the
    // password is kept.
    login(false, false);
    EXPECT_EQ(Engine::Preferences::GetString("_USERNAME_"), "");
    EXPECT_EQ(secrets.Get("_PASSWORD_"), "");

    // A device without a protected store does not offer automatic login.
    Engine::SecretStore::Install(nullptr);
    // The toggle is switched on before the screen becomes active, so the checks show that the
    // screen both hides it and turns it off. A hidden toggle that stayed on would still count as a
    // choice.
    SceneObject* root = Engine::World::Create("Login");
    root->SetActive(false);
    auto* screen = root->AddComponent<UIMmoLogin>();
    screen->toggleAutoLogin = Engine::World::Create("Auto", root)->AddComponent<Engine::Toggle>();
    screen->toggleAutoLogin->SetIsOnWithoutNotify(true);
    root->SetActive(true);
    EXPECT_FALSE(screen->toggleAutoLogin->Owner().IsActiveSelf());
    EXPECT_FALSE(screen->toggleAutoLogin->IsOn());
}

TEST_F(MmoScreens, ARegistrationChecksTheConfirmationOnlyWhereTheScreenAsksForIt) {
    auto* form = Engine::World::Create("Register")->AddComponent<UIMmoRegister>();
    form->uiTextUsername = Field("Name");
    form->uiTextPassword = Field("Password");
    form->SetUsername("bob");
    form->SetPassword("secret");
    // No confirmation field is assigned yet, so there is nothing to compare and the password
    // passes.
    EXPECT_TRUE(form->ValidatePassword());
    form->uiTextConfirmPassword = Field("Again");
    // The field is there now but empty, which does not match "secret".
    EXPECT_FALSE(form->ValidatePassword());
    form->SetConfirmPassword("Secret");
    // The comparison heeds case: "Secret" is not "secret".
    EXPECT_FALSE(form->ValidatePassword());
    form->SetConfirmPassword("secret");
    EXPECT_TRUE(form->ValidatePassword());

    int registered = 0;
    form->onRegisterSuccess.Add([&] { ++registered; });
    // Both clicks fall into the same frame, so the second one meets a registration that is still
    // under way.
    form->OnClickRegister();
    form->OnClickRegister();
    ASSERT_TRUE(Eventually([&] { return registered > 0; }));
    EXPECT_EQ(registered, 1);
    EXPECT_TRUE(database.accounts.contains("bob"));
    EXPECT_FALSE(form->Registering());
}

TEST_F(MmoScreens, ANewAccountIsAnnouncedAndItsNameWaitsInTheLoginForm) {
    // The home screen is what links the two forms: it owns the login form and has to react when a
    // registration elsewhere succeeds.
    auto* home = Engine::World::Create("MmoHome")->AddComponent<UIMmoSceneHome>();
    home->uiLogin = Engine::World::Create("Login")->AddComponent<UIMmoLogin>();
    home->uiLogin->uiTextUsername = Field("LoginName");
    home->uiLogin->uiTextPassword = Field("LoginPassword");
    // Something to be cleared. Without it the empty password expected at the end would prove
    // nothing.
    home->uiLogin->SetPassword("typed before");
    auto* form = Engine::World::Create("Register")->AddComponent<UIMmoRegister>();
    form->uiTextUsername = Field("Name");
    form->uiTextPassword = Field("Password");
    int registered = 0;
    form->onRegisterSuccess.Add([&] { ++registered; });

    // A refused registration leaves the login form alone.
    database.accounts["carol"] = {.userId = "u-carol", .password = "old"};
    // The name is taken by the account above, so the server refuses it.
    form->SetUsername("carol");
    form->SetPassword("secret");
    form->OnClickRegister();
    // A refusal raises no success event, so the end of the request is read from the form's own
    // state.
    ASSERT_TRUE(Eventually([&] { return !form->Registering(); }));
    EXPECT_EQ(home->uiLogin->Username(), "");
    TakeErrors();
    // The refusal has opened a message. It is closed, and the next line makes sure of it, so that
    // the dialog seen at the end can only be the announcement of the new account.
    UISceneGlobal::Singleton()->uiMessageDialog->Hide();
    ASSERT_FALSE(UISceneGlobal::Singleton()->IsAnyDialogVisible());

    form->SetUsername("dora");
    // The password from the refused attempt is still in the form, so only the name had to change.
    form->OnClickRegister();
    ASSERT_TRUE(Eventually([&] { return registered > 0; }));
    EXPECT_EQ(home->uiLogin->Username(), "dora");
    EXPECT_EQ(home->uiLogin->Password(), "");
    EXPECT_TRUE(UISceneGlobal::Singleton()->IsAnyDialogVisible());
}

TEST_F(MmoScreens, TheServerListShowsHowEachServerTakesPlayersAndConnectsThatWay) {
    // Ends the connection that SetUp made, so the one at the end of this test can only come from
    // the server list.
    instance->StopCentralClient();
    MmoNetworkSetting plain;
    plain.networkPort = CentralPort();
    MmoNetworkSetting open;
    open.title = "Open Fields";
    open.networkAddress = "127.0.0.2";
    open.networkPort = 6100;
    open.useWebSocket = true;
    MmoNetworkSetting secure;
    secure.title = "Ember";
    secure.networkPort = 6443;
    secure.useWebSocket = secure.webSocketSecure = true;
    // The instance gets pointers to locals of this test, so the list is cleared at the end, before
    // they go out of scope.
    instance->networkSettings = {&plain, &open, &secure};
    SceneObject* root = Engine::World::Create("Servers");
    // The prefab and the container have to be assigned before the list becomes active and builds
    // its entries.
    root->SetActive(false);
    auto* list = root->AddComponent<UIMmoServerList>();
    list->uiServerEntryPrefab = Engine::Assets::Load<SceneObject>("ui/mmo/server-entry");
    list->uiServerEntryContainer = Engine::World::Create("Items", root);
    root->SetActive(true);
    Step();

    std::vector<UIMmoServerEntry*> entries;
    for (SceneObject* child : list->uiServerEntryContainer->Children()) {
        // Children that are hidden or are not server entries are left out, so the indexes used
        // below follow the order of the settings.
        if (auto* entry = child->GetComponent<UIMmoServerEntry>(); entry && child->IsActive()) {
            entries.push_back(entry);
        }
    }
    ASSERT_EQ(entries.size(), 3u);
    std::vector<std::string> details;
    for (const UIMmoServerEntry* entry : entries) {
        ASSERT_TRUE(entry->uiTextTransport);
        details.push_back(entry->uiTextTransport->GetText());
    }
    EXPECT_THAT(details, testing::ElementsAre(fmt::format("127.0.0.1:{} · UDP", CentralPort()),
                                              "127.0.0.2:6100 · Web socket", "127.0.0.1:6443 · Secure web socket"));

    // The secure one: the device connects over secure web sockets, to a port where nothing listens.
    entries[2]->OnClickSelect();
    list->OnClickConnect();
    // The choice has to reach two places, the instance and the manager that opens the connection.
    // Both are checked, as either could keep the old transport.
    EXPECT_TRUE(instance->UseWebSocket());
    EXPECT_TRUE(instance->WebSocketSecure());
    EXPECT_TRUE(instance->CentralNetworkManager()->useWebSocket);
    EXPECT_TRUE(instance->CentralNetworkManager()->webSocketSecure);
    // The attempt is ended before the next choice, so the plain connection starts from a stopped
    // client.
    instance->StopCentralClient();
    TakeErrors();
    // And back to the plain one, which it reaches.
    entries[0]->OnClickSelect();
    list->OnClickConnect();
    // Going back must clear both flags. If one stayed on from the secure choice, the client would
    // not speak the way the plain server listens.
    EXPECT_FALSE(instance->UseWebSocket());
    EXPECT_FALSE(instance->WebSocketSecure());
    EXPECT_TRUE(Eventually([&] { return instance->IsConnectedToCentralServer(); }));
    instance->networkSettings.clear();
}

TEST_F(MmoScreens, TheHomeScreenOpensTheLoginAndLeavesItQuietlyOpenWhenAStoredLoginIsRefused) {
    database.accounts["alice"] = {.userId = "u-alice", .password = "pw", .accessToken = "good-token"};
    // The home screen does not exist yet. Stopping now means that the next connection is made
    // while it is there to notice it.
    instance->StopCentralClient();
    SceneObject* root = Engine::World::Create("MmoHome");
    root->SetActive(false);
    auto* home = root->AddComponent<UIMmoSceneHome>();
    // A plain panel stands in for the server list: the test only asks whether it is visible, and
    // as firstUI it is what the home screen opens with.
    auto* servers = Engine::World::Create("Servers", root)->AddComponent<UIBase>();
    auto* login = Engine::World::Create("Login", root)->AddComponent<UIMmoLogin>();
    home->firstUI = servers;
    home->uiLogin = login;
    int validated = 0;
    home->onValidateAccessTokenSuccess.Add([&] { ++validated; });
    root->SetActive(true);
    Step();
    EXPECT_TRUE(servers->IsVisible());

    // A token that the server no longer knows: the login stays open, quietly.
    GameSession::UserId = "u-alice";
    GameSession::UserToken = "stale-token";
    instance->StartCentralClient("127.0.0.1", CentralPort());
    // The emptied token marks the moment when the refusal has been handled. Visibility alone would
    // not do, as the login may already be open while the answer is on its way.
    ASSERT_TRUE(Eventually([&] { return login->IsVisible() && GameSession::UserToken.empty(); }));
    Step();
    EXPECT_FALSE(servers->IsVisible());
    EXPECT_TRUE(login->IsVisible());
    // The player did not type this login, so its refusal must not raise a message.
    EXPECT_FALSE(UISceneGlobal::Singleton()->IsAnyDialogVisible());
    EXPECT_EQ(validated, 0);

    // Back from a map with a good one: in without typing.
    instance->StopCentralClient();
    // The refusal emptied the token, so the session is filled again as a player who comes back
    // from a map would have it.
    GameSession::UserId = "u-alice";
    GameSession::UserToken = "good-token";
    // No address is given this time, yet the client has to reach the same server as before.
    instance->StartCentralClient();
    ASSERT_TRUE(Eventually([&] { return validated == 1; }));
    Step();
    EXPECT_EQ(GameSession::UserToken, "good-token");
}

} // namespace
} // namespace Orvane::MMO::Testing
