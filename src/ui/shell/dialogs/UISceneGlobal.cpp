/*
 * Gives the rest of the program one place to ask for a message, an input or a password. OnCreate
 * registers the object as the current IGlobalDialogs, and requests made through that interface end
 * in the same Show methods as direct calls. Each request goes straight to its dialog.
 */
#include "ui/shell/dialogs/UISceneGlobal.h"

#include "core/localization/LanguageManager.h"

namespace Orvane {
namespace {

// Maps a reason to the key of its text, not to the text itself, so the translation is looked up at
// the moment of showing. Reasons without a case share the default key.
UITextKeys ExplanationOf(Engine::DisconnectReason reason) {
    using enum Engine::DisconnectReason;
    switch (reason) {
    case ConnectionFailed:
        return UITextKeys::UI_ERROR_CONNECTION_FAILED;
    case Timeout:
        return UITextKeys::UI_ERROR_CONNECTION_TIMEOUT;
    case HostUnreachable:
        return UITextKeys::UI_ERROR_HOST_UNREACHABLE;
    case RemoteConnectionClose:
        return UITextKeys::UI_ERROR_REMOTE_CONNECTION_CLOSE;
    case DisconnectPeerCalled:
        return UITextKeys::UI_ERROR_KICKED_FROM_SERVER;
    case ConnectionRejected:
        return UITextKeys::UI_ERROR_CONNECTION_REJECTED;
    case InvalidProtocol:
        return UITextKeys::UI_ERROR_INVALID_PROTOCOL;
    default:
        return UITextKeys::UI_UNKNOW_GAME_DATA_TITLE;
    }
}

} // namespace

void UISceneGlobal::Describe(TypeBuilder<UISceneGlobal>& type) {
    // Before any screen that might have something to say as it is created.
    type.Order(-10);
    type.Field("uiMessageDialog", &UISceneGlobal::uiMessageDialog);
    type.Field("uiInputDialog", &UISceneGlobal::uiInputDialog);
    type.Field("uiPasswordDialog", &UISceneGlobal::uiPasswordDialog);
}

void UISceneGlobal::OnCreate() {
    // An instance that does not become the singleton stops here, before it could replace the
    // registered one.
    if (!BecomeSingleton())
        return;
    IGlobalDialogs::Current = this;
    // From here on both references may name the same dialog, and a password request then replaces
    // an input prompt that is on show.
    if (!uiPasswordDialog)
        uiPasswordDialog = uiInputDialog;
}

void UISceneGlobal::ShowMessageDialog(std::string_view title, std::string_view description,
                                      MessageDialogOptions options) {
    // Needs uiMessageDialog to be assigned, as the two methods below need their dialogs.
    uiMessageDialog->Show(title, description, std::move(options));
}

void UISceneGlobal::ShowInputDialog(std::string_view title, std::string_view description, InputPrompt prompt) {
    uiInputDialog->Show(title, description, std::move(prompt));
}

void UISceneGlobal::ShowPasswordDialog(std::string_view title, std::string_view description, TextPrompt prompt) {
    uiPasswordDialog->Show(title, description, std::move(prompt));
}

void UISceneGlobal::AskForPassword(PasswordRequest request) {
    // The content type is converted by its numeric value, so the numbering in PasswordRequest must
    // agree with Engine::ContentType. No default text is passed, so the field opens empty.
    ShowPasswordDialog(request.title, request.description,
                       {.onConfirm = std::move(request.onConfirm),
                        .contentType = static_cast<Engine::ContentType>(request.contentType),
                        .characterLimit = request.characterLimit,
                        .placeHolder = std::move(request.placeholder)});
}

void UISceneGlobal::ShowDisconnectDialog(Engine::DisconnectReason reason, Engine::SocketError socketError,
                                         UITextKeys message) {
    // With NONE and Timeout the text is UI_ERROR_CONNECTION_TIMEOUT. With any other message the
    // reason is not consulted.
    ShowMessageDialog(LanguageManager::GetText(UITextKeys::UI_LABEL_DISCONNECTED),
                      LanguageManager::GetText(message != UITextKeys::NONE ? message : ExplanationOf(reason)));
}

bool UISceneGlobal::IsAnyDialogVisible() const {
    // Unset dialogs are skipped, and a dialog that stands in for the password one is merely asked
    // twice.
    const std::array<UIBase*, 3> dialogs{uiMessageDialog, uiInputDialog, uiPasswordDialog};
    return std::ranges::any_of(dialogs, [](UIBase* dialog) { return dialog && dialog->IsVisible(); });
}

} // namespace Orvane
