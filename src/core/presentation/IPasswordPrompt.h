#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

/// What a password may consist of. The numbers are those of the input field's ContentType.
enum class PasswordContentType {
    Standard, Autocorrected, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin, Custom,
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

/// Asks the player for a password. The host of the global dialogs implements it.
class IPasswordPrompt {
public:
    /// Null without a client.
    static inline Ref<IPasswordPrompt> Current;

    virtual ~IPasswordPrompt() = default;

    virtual void AskForPassword(PasswordRequest request) = 0;
};

} // namespace Orvane
