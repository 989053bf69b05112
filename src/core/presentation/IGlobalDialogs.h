#pragma once

#include "core/Vocabulary.h"
#include "core/localization/UITextKeys.h"
#include "engine/net/NetBasics.h"

namespace Orvane {

/// What a password may consist of. The numbers are those of the input field's ContentType.
enum class PasswordContentType {
    Standard,
    Autocorrected,
    IntegerNumber,
    DecimalNumber,
    Alphanumeric,
    Name,
    EmailAddress,
    Password,
    Pin,
    Custom,
};

/// A question for a password, with its texts translated.
struct PasswordRequest {
    std::string title;
    std::string description;
    std::string placeholder;
    PasswordContentType contentType = PasswordContentType::Pin;
    int32_t characterLimit = 0;
    /// Not called when the player cancels.
    std::function<void(const std::string& password)> onConfirm;
};

/// The dialogs that outlive every scene.
class IGlobalDialogs {
public:
    /// The screen that shows them puts itself here. Null on a server.
    static inline Ref<IGlobalDialogs> Current;

    virtual ~IGlobalDialogs() = default;

    /// A message with only an OK button.
    virtual void ShowNotice(const std::string& title, const std::string& description) = 0;
    virtual void AskForPassword(PasswordRequest request) = 0;
    /// `message` is the server's own reason, or NONE.
    virtual void ShowDisconnectDialog(Engine::DisconnectReason reason, Engine::SocketError socketError,
                                      UITextKeys message) = 0;
};

} // namespace Orvane
