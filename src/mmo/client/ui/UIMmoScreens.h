#pragma once

#include "mmo/client/MMOClientInstance.h"
#include "ui/shell/lists/UISelectionManager.h"
#include "ui/shell/panels/UIHistory.h"
#include "ui/shell/wrappers/InputFieldWrapper.h"
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane::MMO {

/// Shows the error dialog with the text of the code, under the error title.
void ShowMmoError(UITextKeys code);

/// One central server of the list.
class UIMmoServerEntry : public UISelectionEntry<MmoNetworkSetting*> {
public:
    Ref<TextWrapper> uiTextTitle;
    /// A bare text in place of the one above; it is given a wrapper.
    Ref<Label> textTitle;
    /// Where the server is and how it takes players, in the words below.
    Ref<TextWrapper> uiTextTransport;
    std::string textUdp = "UDP";
    std::string textWebSocket = "Web socket";
    std::string textSecureWebSocket = "Secure web socket";

    static void Describe(TypeBuilder<UIMmoServerEntry>& type);

    /// The words above for the server's transport.
    const std::string& TransportText() const;

    /// Gives the bare text a wrapper, if there still is one. False when there was none.
    bool MigrateTextComponent();

protected:
    void OnCreate() override;
    void UpdateData() override;
};

using UIMmoServerEntryEvent = Event<UIMmoServerEntry*>;

class UIMmoServerEntrySelectionManager : public UISelectionManagerOf<MmoNetworkSetting*, UIMmoServerEntry> {};

/// The central servers that the player can pick, the first selected.
class UIMmoServerList : public UIBase {
public:
    Ref<SceneObject> uiServerEntryPrefab;
    Ref<SceneObject> uiServerEntryContainer;

    static void Describe(TypeBuilder<UIMmoServerList>& type);

    UIList& CacheList();
    UIMmoServerEntrySelectionManager& SelectionManager();
    /// Connects to the selected server the way it takes players; nothing when none is selected.
    void OnClickConnect();

protected:
    void OnEnable() override;
};

class UIMmoLogin;

/// The pages of online play before a map: it opens the login when the central server answers, checks a stored
/// access token, and goes back to its first page when the connection is lost.
class UIMmoSceneHome : public UIHistory {
public:
    Ref<UIMmoLogin> uiLogin;
    /// The stored access token was accepted: the player is logged in without typing.
    Event<> onValidateAccessTokenSuccess;
    /// The scene of the game's own home screen, where LAN play starts.
    std::string homeScene = "home";

    static void Describe(TypeBuilder<UIMmoSceneHome>& type);

    void OnClickLogout();
    void OnClickDisconnect();
    /// Ends online play and goes back to the game's home screen.
    void OnClickHome();
    void OnClickExit();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCentralClientConnected();
    void OnCentralClientDisconnected(Engine::DisconnectReason reason, Engine::SocketError socketError,
                                     UITextKeys message);
};

/// Logs in, and remembers the user name, and with automatic login the password in the device's protected store.
class UIMmoLogin : public UIBase {
public:
    Ref<InputFieldWrapper> uiTextUsername;
    Ref<InputFieldWrapper> uiTextPassword;
    // Bare fields in place of the wrappers; each is given one.
    Ref<InputField> textUsername;
    Ref<InputField> textPassword;
    Ref<Engine::Toggle> toggleRememberUsername;
    /// Offered only where the device has a protected store.
    Ref<Engine::Toggle> toggleAutoLogin;
    std::string keyUsername = "_USERNAME_";
    std::string keyPassword = "_PASSWORD_";
    Event<> onLoginSuccess;
    Event<> onLoginFail;

    static void Describe(TypeBuilder<UIMmoLogin>& type);

    bool LoggingIn() const { return _loggingIn; }
    void SetLoggingIn(bool value);
    std::string Username() const { return uiTextUsername ? uiTextUsername->GetText() : std::string(); }
    void SetUsername(std::string_view value);
    std::string Password() const { return uiTextPassword ? uiTextPassword->GetText() : std::string(); }
    void SetPassword(std::string_view value);

    void OnClickLogin();
    /// Gives the bare fields wrappers, where there still are any. False when there were none.
    bool MigrateInputComponent();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void OnLogin(Engine::AckResponseCode code, const ResponseUserLoginMessage& response);
    bool IsOn(const Engine::Toggle* toggle) const { return toggle && toggle->IsOn(); }

    bool _loggingIn = false;
};

/// Makes a new account.
class UIMmoRegister : public UIBase {
public:
    Ref<InputFieldWrapper> uiTextUsername;
    Ref<InputFieldWrapper> uiTextPassword;
    Ref<InputFieldWrapper> uiTextConfirmPassword;
    Ref<InputFieldWrapper> uiTextEmail;
    // Bare fields in place of the wrappers; each is given one.
    Ref<InputField> textUsername;
    Ref<InputField> textPassword;
    Ref<InputField> textConfirmPassword;
    Event<> onRegisterSuccess;
    Event<> onRegisterFail;

    static void Describe(TypeBuilder<UIMmoRegister>& type);

    bool Registering() const { return _registering; }
    void SetRegistering(bool value);
    std::string Username() const { return uiTextUsername ? uiTextUsername->GetText() : std::string(); }
    std::string Password() const { return uiTextPassword ? uiTextPassword->GetText() : std::string(); }
    std::string ConfirmPassword() const {
        return uiTextConfirmPassword ? uiTextConfirmPassword->GetText() : std::string();
    }
    std::string Email() const { return uiTextEmail ? uiTextEmail->GetText() : std::string(); }
    void SetUsername(std::string_view value);
    void SetPassword(std::string_view value);
    void SetConfirmPassword(std::string_view value);
    void SetEmail(std::string_view value);

    /// A password, and the same again where the screen asks for it twice.
    bool ValidatePassword() const;
    void OnClickRegister();
    /// Gives the bare fields wrappers, where there still are any. False when there were none.
    bool MigrateInputComponent();

protected:
    void OnCreate() override;

private:
    /// Says that the account was made and puts its name into the login form, then raises onRegisterSuccess.
    void OnRegistered();

    bool _registering = false;
};

/// Shown while the central server has requests to answer, for the whole run.
class UIMmoCentralAckLoading : public Component {
public:
    static constexpr double REFRESH_SECONDS = 0.5;

    Ref<SceneObject> rootObject;
    double lastUpdateTime = 0;

    static void Describe(TypeBuilder<UIMmoCentralAckLoading>& type);

    static UIMmoCentralAckLoading* Singleton() { return _singleton; }

    void UpdateUI();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

private:
    static inline Ref<UIMmoCentralAckLoading> _singleton;
};

void RegisterMmoScreenTypes();

} // namespace Orvane::MMO
