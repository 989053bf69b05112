#pragma once

#include "core/presentation/IGlobalDialogs.h"
#include "ui/shell/PersistentSingleton.h"
#include "ui/shell/dialogs/UIInputDialog.h"
#include "ui/shell/dialogs/UIMessageDialog.h"

namespace Orvane {

/// The one host of dialogs, for the whole run. It keeps no queue: a new request replaces the one on show.
class UISceneGlobal : public PersistentSingleton<UISceneGlobal>, public IGlobalDialogs {
public:
    Ref<UIMessageDialog> uiMessageDialog;
    Ref<UIInputDialog> uiInputDialog;
    /// The input dialog when unset.
    Ref<UIInputDialog> uiPasswordDialog;

    static void Describe(TypeBuilder<UISceneGlobal>& type);

    // The texts come already translated.
    void ShowMessageDialog(std::string_view title, std::string_view description, MessageDialogOptions options = {});
    void ShowInputDialog(std::string_view title, std::string_view description, InputPrompt prompt);
    void ShowPasswordDialog(std::string_view title, std::string_view description, TextPrompt prompt);
    void AskForPassword(PasswordRequest request) override;
    /// Shows the server's message if it sent one, and otherwise explains the reason.
    void ShowDisconnectDialog(Engine::DisconnectReason reason, Engine::SocketError socketError,
                              UITextKeys message) override;
    void ShowNotice(const std::string& title, const std::string& description) override {
        ShowMessageDialog(title, description);
    }

    bool IsAnyDialogVisible() const;

protected:
    void OnCreate() override;
};

} // namespace Orvane
