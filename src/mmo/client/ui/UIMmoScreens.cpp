/*
 * Runs the online screens that come before the characters: choosing a server, connecting, logging
 * in, registering, and the busy indicator. The server list hands the chosen address and transport
 * to the shared MMOClientInstance, whose connected event makes the home screen open the login
 * panel and try the login kept in the game session. Login and registration lock their fields while
 * a request is out, and their callbacks hold the screen by Ref and test it before use. Without a
 * client instance the screens do nothing. The busy indicator polls the central connection instead
 * of listening for events.
 */
#include "mmo/client/ui/UIMmoScreens.h"

#include "core/localization/LanguageManager.h"
#include "core/presentation/IGlobalDialogs.h"
#include "engine/base/Format.h"
#include "engine/base/Preferences.h"
#include "engine/base/SecretStore.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "gamedata/GameSession.h"
#include "mmo/servers/central/CentralNetworkManager.h"
#include "network/actions/GameNetworkingReponseUtils.h"
#include "ui/shell/dialogs/UISceneGlobal.h"
#include "ui/shell/lists/UIList.h"

namespace Orvane::MMO {

using Engine::AckResponseCode, Engine::ResponseContext;

namespace {

MMOClientInstance* Client() {
    return MMOClientInstance::Singleton();
}

/// Wraps the bare field, if there still is one, and points the wrapper at it.
bool Migrate(Ref<InputField>& field, Ref<InputFieldWrapper>& wrapper) {
    InputField* bare = field.Get();
    if (!bare) {
        return false;
    }
    // An object that already carries a wrapper keeps it and is only pointed at the field.
    InputFieldWrapper& made = *bare->Owner().GetOrAddComponent<InputFieldWrapper>();
    made.SetWidget(bare);
    wrapper = &made;
    // Emptying the bare reference makes this a one-time step: a second call finds nothing and
    // returns false.
    field = nullptr;
    return true;
}

// A layout may leave an input out, so a null wrapper is passed over, here and in SetInteractable.
void SetField(InputFieldWrapper* field, std::string_view value) {
    if (field) {
        field->SetText(value);
    }
}

void SetInteractable(InputFieldWrapper* field, bool interactable) {
    if (field) {
        field->SetInteractable(interactable);
    }
}

} // namespace

// Shows nothing while there is no global dialog object.
void ShowMmoError(UITextKeys code) {
    if (UISceneGlobal* dialogs = UISceneGlobal::Singleton()) {
        dialogs->ShowMessageDialog(LanguageManager::GetText(UITextKeys::UI_LABEL_ERROR),
                                   LanguageManager::GetText(code));
    }
}

// The server list.

void UIMmoServerEntry::Describe(TypeBuilder<UIMmoServerEntry>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("uiTextTitle", &UIMmoServerEntry::uiTextTitle);
    type.Field("textTitle", &UIMmoServerEntry::textTitle);
    type.Field("uiTextTransport", &UIMmoServerEntry::uiTextTransport);
    type.Field("textUdp", &UIMmoServerEntry::textUdp);
    type.Field("textWebSocket", &UIMmoServerEntry::textWebSocket);
    type.Field("textSecureWebSocket", &UIMmoServerEntry::textSecureWebSocket);
}

// The secure flag counts only together with web sockets: with useWebSocket false and
// webSocketSecure true the text is still the UDP one. An entry without data reads as UDP too.
const std::string& UIMmoServerEntry::TransportText() const {
    if (!Data() || !Data()->useWebSocket) {
        return textUdp;
    }
    return Data()->webSocketSecure ? textSecureWebSocket : textWebSocket;
}

void UIMmoServerEntry::OnCreate() {
    UISelectionEntry::OnCreate();
    // UpdateData writes the title only through the wrapper, so a layout that holds a bare label
    // needs this step first.
    MigrateTextComponent();
}

bool UIMmoServerEntry::MigrateTextComponent() {
    Label* bare = textTitle.Get();
    if (!bare) {
        return false;
    }
    TextWrapper& made = *bare->Owner().GetOrAddComponent<TextWrapper>();
    made.SetWidget(bare);
    uiTextTitle = &made;
    textTitle = nullptr;
    return true;
}

void UIMmoServerEntry::UpdateData() {
    if (Data()) {
        SetText(uiTextTitle, Engine::EscapeMarkup(Data()->title));
        SetText(uiTextTransport, Engine::EscapeMarkup(fmt::format("{}:{} · {}", Data()->networkAddress,
                                                                  Data()->networkPort, TransportText())));
    }
}

void UIMmoServerList::Describe(TypeBuilder<UIMmoServerList>& type) {
    type.Base<UIBase>();
    type.Field("uiServerEntryPrefab", &UIMmoServerList::uiServerEntryPrefab);
    type.Field("uiServerEntryContainer", &UIMmoServerList::uiServerEntryContainer);
    type.Operation("OnClickConnect", &UIMmoServerList::OnClickConnect);
}

// The list component is added on first use, so the layout need not hold one. Prefab and container
// are handed over at each call and so are in place before Generate runs.
UIList& UIMmoServerList::CacheList() {
    UIList& list = *GetOrAddComponent<UIList>();
    list.uiPrefab = uiServerEntryPrefab;
    list.uiContainer = uiServerEntryContainer;
    return list;
}

UIMmoServerEntrySelectionManager& UIMmoServerList::SelectionManager() {
    auto& manager = *GetOrAddComponent<UIMmoServerEntrySelectionManager>();
    manager.selectionMode = UISelectionMode::Toggle;
    return manager;
}

// Builds the list anew each time the screen opens. The selection is dropped and the manager
// emptied first, because each entry is added to it again below and the old ones would otherwise
// remain beside them.
void UIMmoServerList::OnEnable() {
    UIMmoServerEntrySelectionManager& manager = SelectionManager();
    manager.DeselectSelectedUI();
    manager.Clear();
    const MMOClientInstance* client = Client();
    const std::vector<MmoNetworkSetting*> settings =
        client ? client->NetworkSettings() : std::vector<MmoNetworkSetting*>();
    UIMmoServerEntry* first = nullptr;
    CacheList().Generate(settings, [&](int index, MmoNetworkSetting* setting, SceneObject* object) {
        // An object without the entry component is skipped. If that is the one at index 0, no
        // entry is selected in advance.
        UIMmoServerEntry* entry = object ? object->GetComponent<UIMmoServerEntry>() : nullptr;
        if (!entry) {
            return;
        }
        entry->SetData(setting);
        entry->Show();
        manager.Add(entry);
        if (index == 0) {
            first = entry;
        }
    });
    // Selected only after the loop, when the manager knows all the entries. With three servers the
    // one at index 0 is chosen, so the player can connect without picking first.
    if (first) {
        first->OnClickSelect();
    }
}

void UIMmoServerList::OnClickConnect() {
    const UIMmoServerEntry* selected = SelectionManager().SelectedUI();
    MMOClientInstance* client = Client();
    if (!selected || !selected->Data() || !client) {
        return;
    }
    const MmoNetworkSetting& server = *selected->Data();
    // Both options must be set before the start, since the connection is made with the values that
    // the client holds then.
    client->useWebSocket = server.useWebSocket;
    client->webSocketSecure = server.webSocketSecure;
    client->StartCentralClient(server.networkAddress, server.networkPort);
}

// The home screen.

void UIMmoSceneHome::Describe(TypeBuilder<UIMmoSceneHome>& type) {
    type.Base<UIHistory>();
    type.Field("uiLogin", &UIMmoSceneHome::uiLogin);
    type.Field("onValidateAccessTokenSuccess", &UIMmoSceneHome::onValidateAccessTokenSuccess);
    type.Field("homeScene", &UIMmoSceneHome::homeScene);
    type.Operation("OnClickLogout", &UIMmoSceneHome::OnClickLogout);
    type.Operation("OnClickDisconnect", &UIMmoSceneHome::OnClickDisconnect);
    type.Operation("OnClickHome", &UIMmoSceneHome::OnClickHome);
    type.Operation("OnClickExit", &UIMmoSceneHome::OnClickExit);
}

void UIMmoSceneHome::OnEnable() {
    MMOClientInstance* client = Client();
    if (!client) {
        return;
    }
    // The listeners are added before any start, so that the answer to it cannot be missed. If the
    // connection already stands, no event will come for it, and the handler is called directly.
    // Otherwise a remembered server is used only if it has both an address and a port of at least
    // 1; without one the screen waits.
    client->onCentralClientConnected.Add(this, &UIMmoSceneHome::OnCentralClientConnected);
    client->onCentralClientDisconnected.Add(this, &UIMmoSceneHome::OnCentralClientDisconnected);
    if (client->IsConnectedToCentralServer()) {
        OnCentralClientConnected();
    } else if (!MMOClientInstance::SelectedCentralAddress.empty() && MMOClientInstance::SelectedCentralPort >= 1) {
        client->StartCentralClient(MMOClientInstance::SelectedCentralAddress, MMOClientInstance::SelectedCentralPort);
    }
}

// The client outlives this screen, so its events must let go of the screen here; OnEnable adds the
// listeners again.
void UIMmoSceneHome::OnDisable() {
    if (MMOClientInstance* client = Client()) {
        client->onCentralClientConnected.RemoveAll(this);
        client->onCentralClientDisconnected.RemoveAll(this);
    }
}

void UIMmoSceneHome::OnCentralClientConnected() {
    ClearHistory();
    // The login panel opens before the token is checked, so it is already there if the check fails
    // or there is no login to check.
    Next(uiLogin);
    MMOClientInstance* client = Client();
    // The check needs both the user id and the token; with either one empty no request is sent.
    if (!client || GameSession::UserId.empty() || GameSession::UserToken.empty()) {
        return;
    }
    Ref<UIMmoSceneHome> self = this;
    client->RequestValidateAccessToken(
        GameSession::UserId, GameSession::UserToken,
        [self](const ResponseContext&, AckResponseCode code, const ResponseValidateAccessTokenMessage&) {
            if (!self) {
                return;
            }
            // A stored login that is no longer good says nothing: the login panel stays open.
            if (code == AckResponseCode::Success) {
                self->onValidateAccessTokenSuccess.Raise();
            }
        });
}

void UIMmoSceneHome::OnCentralClientDisconnected(Engine::DisconnectReason reason, Engine::SocketError socketError,
                                                 UITextKeys message) {
    if (UISceneGlobal* dialogs = UISceneGlobal::Singleton()) {
        dialogs->ShowDisconnectDialog(reason, socketError, message);
    }
    // Done even when no dialog could be shown, so that no panel of the lost connection stays in
    // the history.
    ClearHistory();
}

void UIMmoSceneHome::OnClickLogout() {
    MMOClientInstance* client = Client();
    if (!client) {
        return;
    }
    Ref<UIMmoSceneHome> self = this;
    client->RequestUserLogout([self](const ResponseContext&, AckResponseCode code, const Engine::EmptyMessage&) {
        // The game session still holds the old login while this runs, because the client clears it
        // a frame later. Code added here must not take the session for empty.
        if (self && code == AckResponseCode::Success) {
            self->ClearHistory();
            self->Next(self->uiLogin);
        }
    });
}

void UIMmoSceneHome::OnClickDisconnect() {
    if (MMOClientInstance* client = Client()) {
        client->StopCentralClient();
    }
}

void UIMmoSceneHome::OnClickHome() {
    if (MMOClientInstance* client = Client()) {
        // This comes before the scene load: the client instance outlives scenes, so loading the
        // home scene alone would leave the connections and the login in place.
        client->EndOnlinePlay();
    }
    // The indicator has its root kept across scenes, so it would follow the player into the home
    // scene unless that whole root is destroyed here.
    if (UIMmoCentralAckLoading* busy = UIMmoCentralAckLoading::Singleton()) {
        Engine::Destroy(&busy->Owner().Root());
    }
    Engine::Scenes::Load(homeScene);
}

void UIMmoSceneHome::OnClickExit() {
    Engine::Application::Quit();
}

// The login.

void UIMmoLogin::Describe(TypeBuilder<UIMmoLogin>& type) {
    type.Base<UIBase>();
    type.Field("uiTextUsername", &UIMmoLogin::uiTextUsername);
    type.Field("uiTextPassword", &UIMmoLogin::uiTextPassword);
    type.Field("textUsername", &UIMmoLogin::textUsername);
    type.Field("textPassword", &UIMmoLogin::textPassword);
    type.Field("toggleRememberUsername", &UIMmoLogin::toggleRememberUsername);
    type.Field("toggleAutoLogin", &UIMmoLogin::toggleAutoLogin);
    type.Field("keyUsername", &UIMmoLogin::keyUsername);
    type.Field("keyPassword", &UIMmoLogin::keyPassword);
    type.Field("onLoginSuccess", &UIMmoLogin::onLoginSuccess);
    type.Field("onLoginFail", &UIMmoLogin::onLoginFail);
    type.Operation("OnClickLogin", &UIMmoLogin::OnClickLogin);
}

void UIMmoLogin::OnCreate() {
    UIBase::OnCreate();
    // The wrappers must be in place before OnStart, which fills the remembered login in through
    // them.
    MigrateInputComponent();
    // Without a protected store the password cannot be remembered.
    if (toggleAutoLogin && !Engine::SecretStore::IsAvailable()) {
        // Turned off as well as hidden: OnClickLogin and OnLogin read this toggle, and a hidden
        // one left on would still ask for the password to be stored. The change is made without
        // telling listeners, as the player did not make it.
        toggleAutoLogin->SetIsOnWithoutNotify(false);
        toggleAutoLogin->Owner().SetActive(false);
    }
}

bool UIMmoLogin::MigrateInputComponent() {
    // Each result gets its own line because || would skip the second field once the first had been
    // migrated.
    const bool username = Migrate(textUsername, uiTextUsername);
    const bool password = Migrate(textPassword, uiTextPassword);
    return username || password;
}

void UIMmoLogin::OnStart() {
    const std::string username = Engine::Preferences::GetString(keyUsername);
    const std::string password = Engine::SecretStore::Get(keyPassword);
    if (!username.empty()) {
        SetUsername(username);
    }
    if (!password.empty()) {
        SetPassword(password);
    }
    // Logs in by itself only when both parts were stored. If the player had just the username
    // remembered, the name is filled in and the form waits for the password.
    if (!username.empty() && !password.empty()) {
        OnClickLogin();
    }
}

// The flag keeps a second click from sending another request. The fields are locked because
// OnLogin reads them again when it stores the login, and must find what was sent.
void UIMmoLogin::SetLoggingIn(bool value) {
    _loggingIn = value;
    SetInteractable(uiTextUsername, !value);
    SetInteractable(uiTextPassword, !value);
}

void UIMmoLogin::SetUsername(std::string_view value) {
    SetField(uiTextUsername, value);
}

void UIMmoLogin::SetPassword(std::string_view value) {
    SetField(uiTextPassword, value);
}

void UIMmoLogin::OnClickLogin() {
    if (_loggingIn) {
        return;
    }
    // The stored login is wiped before anything is checked, so an attempt that fails leaves no
    // password for OnStart to send at the next launch. The name is written back below if a toggle
    // asks for it, the password only in OnLogin once the server has accepted it.
    Engine::Preferences::SetString(keyUsername, "");
    Engine::SecretStore::Set(keyPassword, "");
    Engine::Preferences::Save();
    const std::string username = Username();
    const std::string password = Password();
    if (username.empty()) {
        return ShowMmoError(UITextKeys::UI_ERROR_USERNAME_IS_EMPTY);
    }
    if (password.empty()) {
        return ShowMmoError(UITextKeys::UI_ERROR_PASSWORD_IS_EMPTY);
    }
    // Automatic login stores the name too, since OnStart needs both parts.
    if (IsOn(toggleRememberUsername) || IsOn(toggleAutoLogin)) {
        Engine::Preferences::SetString(keyUsername, username);
        Engine::Preferences::Save();
    }
    MMOClientInstance* client = Client();
    if (!client) {
        return;
    }
    // Locked only once the request is sure to be sent: it is the answer that unlocks the form, so
    // locking before one of the returns above would leave it shut.
    SetLoggingIn(true);
    Ref<UIMmoLogin> self = this;
    client->RequestUserLogin(
        username, password,
        [self](const ResponseContext&, AckResponseCode code, const ResponseUserLoginMessage& response) {
            if (self) {
                self->OnLogin(code, response);
            }
        });
}

void UIMmoLogin::OnLogin(AckResponseCode code, const ResponseUserLoginMessage& response) {
    // Unlocked before the answer is judged, so that each way out of this method leaves a form that
    // can be used.
    SetLoggingIn(false);
    // Handled ahead of the general dialog because the message needs the time from the answer. The
    // return at the end of this branch keeps a second dialog from following.
    if (response.message == UITextKeys::UI_ERROR_TOO_MANY_LOGIN_FAILURES && code == AckResponseCode::Error) {
        // The server says until when it hears no login from here; a clock that differs from its own still shows a
        // wait of some seconds, never none.
        const int64_t seconds =
            std::clamp<int64_t>(response.unbanTime - Time::UnixSeconds(), 1,
                                static_cast<int64_t>(CentralNetworkManager::LONGEST_LOGIN_WAIT_SECONDS));
        if (IGlobalDialogs::Current) {
            IGlobalDialogs::Current->ShowNotice(
                LanguageManager::GetText(UITextKeys::UI_LABEL_ERROR),
                Text::Format(LanguageManager::GetText(UIFormatKeys::UI_FORMAT_LOGIN_WAIT), seconds));
        }
        onLoginFail.Raise();
        return;
    }
    if (GameNetworkingReponseUtils::ShowUnhandledResponseMessageDialog(code, response.message)) {
        onLoginFail.Raise();
        return;
    }
    // Stored only after the server has accepted the login, so the next automatic login starts from
    // a pair that worked. The password goes to the secret store, not to the preferences beside the
    // name.
    if (IsOn(toggleAutoLogin)) {
        Engine::Preferences::SetString(keyUsername, Username());
        Engine::SecretStore::Set(keyPassword, Password());
        Engine::Preferences::Save();
    }
    onLoginSuccess.Raise();
}

// The registration.

void UIMmoRegister::Describe(TypeBuilder<UIMmoRegister>& type) {
    type.Base<UIBase>();
    type.Field("uiTextUsername", &UIMmoRegister::uiTextUsername);
    type.Field("uiTextPassword", &UIMmoRegister::uiTextPassword);
    type.Field("uiTextConfirmPassword", &UIMmoRegister::uiTextConfirmPassword);
    type.Field("uiTextEmail", &UIMmoRegister::uiTextEmail);
    type.Field("textUsername", &UIMmoRegister::textUsername);
    type.Field("textPassword", &UIMmoRegister::textPassword);
    type.Field("textConfirmPassword", &UIMmoRegister::textConfirmPassword);
    type.Field("onRegisterSuccess", &UIMmoRegister::onRegisterSuccess);
    type.Field("onRegisterFail", &UIMmoRegister::onRegisterFail);
    type.Operation("OnClickRegister", &UIMmoRegister::OnClickRegister);
}

void UIMmoRegister::OnCreate() {
    UIBase::OnCreate();
    MigrateInputComponent();
}

bool UIMmoRegister::MigrateInputComponent() {
    // As in the login, each field is migrated on its own line so that none is skipped. The email
    // has no bare counterpart and is used through its wrapper alone.
    const bool username = Migrate(textUsername, uiTextUsername);
    const bool password = Migrate(textPassword, uiTextPassword);
    const bool confirmation = Migrate(textConfirmPassword, uiTextConfirmPassword);
    return username || password || confirmation;
}

// Locking the fields keeps the name as it was sent: OnRegistered reads it from the field again,
// within the same callback that unlocks it.
void UIMmoRegister::SetRegistering(bool value) {
    _registering = value;
    for (InputFieldWrapper* field :
         {uiTextUsername.Get(), uiTextPassword.Get(), uiTextConfirmPassword.Get(), uiTextEmail.Get()}) {
        SetInteractable(field, !value);
    }
}

void UIMmoRegister::SetUsername(std::string_view value) {
    SetField(uiTextUsername, value);
}

void UIMmoRegister::SetPassword(std::string_view value) {
    SetField(uiTextPassword, value);
}

void UIMmoRegister::SetConfirmPassword(std::string_view value) {
    SetField(uiTextConfirmPassword, value);
}

void UIMmoRegister::SetEmail(std::string_view value) {
    SetField(uiTextEmail, value);
}

// A layout without a confirmation field accepts any password that is not empty. With the field,
// the two texts must be equal to the letter: "abc" and "abC" do not match.
bool UIMmoRegister::ValidatePassword() const {
    if (Password().empty()) {
        return false;
    }
    return !uiTextConfirmPassword || Password() == ConfirmPassword();
}

void UIMmoRegister::OnClickRegister() {
    if (_registering) {
        return;
    }
    if (Username().empty()) {
        return ShowMmoError(UITextKeys::UI_ERROR_USERNAME_IS_EMPTY);
    }
    // ValidatePassword refuses an empty password as well; testing it here first gives the player
    // the message that fits, instead of the one about the confirmation.
    if (Password().empty()) {
        return ShowMmoError(UITextKeys::UI_ERROR_PASSWORD_IS_EMPTY);
    }
    if (!ValidatePassword()) {
        return ShowMmoError(UITextKeys::UI_ERROR_INVALID_CONFIRM_PASSWORD);
    }
    MMOClientInstance* client = Client();
    if (!client) {
        return;
    }
    // Set after the last early return, because only an answer releases the form again.
    SetRegistering(true);
    Ref<UIMmoRegister> self = this;
    client->RequestUserRegister(
        Username(), Password(), Email(),
        [self](const ResponseContext&, AckResponseCode code, const ResponseUserRegisterMessage& response) {
            if (!self) {
                return;
            }
            // Released before the result is judged, so that a refused player can correct the
            // entries and send them again.
            self->SetRegistering(false);
            if (GameNetworkingReponseUtils::ShowUnhandledResponseMessageDialog(code, response.message)) {
                self->onRegisterFail.Raise();
            } else {
                self->OnRegistered();
            }
        });
}

void UIMmoRegister::OnRegistered() {
    // The player logs in with the new account next: its name waits in the login form.
    if (UIMmoSceneHome* home = Engine::World::Find<UIMmoSceneHome>(); home && home->uiLogin) {
        home->uiLogin->SetUsername(Username());
        // Emptied so that the new name does not stand beside a password typed or remembered for
        // another account.
        home->uiLogin->SetPassword("");
    }
    if (UISceneGlobal* dialogs = UISceneGlobal::Singleton()) {
        dialogs->ShowMessageDialog(LanguageManager::GetText(UITextKeys::UI_LABEL_SUCCESS),
                                   LanguageManager::GetText("UI_ACCOUNT_MADE", "Account made"));
    }
    // Raised last, so that listeners which move on to the login find its form already filled in.
    onRegisterSuccess.Raise();
}

// The busy indicator.

void UIMmoCentralAckLoading::Describe(TypeBuilder<UIMmoCentralAckLoading>& type) {
    type.Field("rootObject", &UIMmoCentralAckLoading::rootObject);
}

void UIMmoCentralAckLoading::OnCreate() {
    // Loading a scene that holds this indicator again brings a second copy. It removes itself and
    // returns before it can take over the singleton, so the first one stays.
    if (_singleton && _singleton.Get() != this) {
        Destroy(&Owner());
        return;
    }
    _singleton = this;
    World::KeepAcrossScenes(Owner().Root());
    // Hidden until a poll finds a request that is waiting.
    if (rootObject) {
        rootObject->SetActive(false);
    }
}

void UIMmoCentralAckLoading::OnDestroy() {
    // A surplus copy destroyed by OnCreate passes through here too; the test keeps it from
    // clearing the reference to the one that stays.
    if (_singleton.Get() == this) {
        _singleton = nullptr;
    }
}

void UIMmoCentralAckLoading::Update() {
    // Unscaled time keeps the indicator working while the game is paused or slowed. As the state
    // is read only every REFRESH_SECONDS, a request answered between two polls never shows it.
    const double now = Time::UnscaledNow();
    if (now - lastUpdateTime < REFRESH_SECONDS) {
        return;
    }
    UpdateUI();
    lastUpdateTime = now;
}

void UIMmoCentralAckLoading::UpdateUI() {
    if (!rootObject) {
        return;
    }
    MMOClientInstance* client = Client();
    CentralNetworkManager* central = client ? client->CentralNetworkManager() : nullptr;
    // The connection is tested before the requests are counted, so the indicator goes out at the
    // next poll after a disconnect, whatever the count still says. A missing client or manager
    // hides it too.
    rootObject->SetActive(central && central->IsClientConnected() && central->Client().PendingRequestCount() > 0);
}

} // namespace Orvane::MMO
