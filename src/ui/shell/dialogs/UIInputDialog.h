#pragma once

#include "ui/shell/dialogs/UIDialog.h"
#include "ui/shell/wrappers/InputFieldWrapper.h"

namespace Orvane {

/// Asks for a text.
struct TextPrompt {
    std::function<void(const std::string&)> onConfirm;
    std::string defaultText;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;
    /// Empty for the one that the layout has.
    std::string placeHolder;
};

/// Asks for a number, which is kept within the bounds while the player types.
template <class Number>
struct AmountPrompt {
    std::function<void(Number)> onConfirm;
    std::optional<Number> minAmount;
    std::optional<Number> maxAmount;
    Number defaultAmount = 0;
    std::string placeHolder;
};

using IntegerPrompt = AmountPrompt<int32_t>;
using DecimalPrompt = AmountPrompt<float>;
using InputPrompt = std::variant<TextPrompt, IntegerPrompt, DecimalPrompt>;

/// Asks for one value. Showing it again replaces the prompt before, whose action is dropped.
class UIInputDialog : public UIDialog {
public:
    Ref<InputFieldWrapper> uiInputField;
    Ref<Button> buttonConfirm;

    static void Describe(TypeBuilder<UIInputDialog>& type);

    using UIDialog::Show;
    void Show(std::string_view title, std::string_view description, InputPrompt prompt);
    /// A number that does not parse leaves the dialog open.
    void OnClickConfirm();

    std::string InputFieldText() const { return uiInputField ? uiInputField->GetText() : ""; }
    void SetInputFieldText(std::string_view text);
    ContentType GetContentType() const { return uiInputField ? uiInputField->GetContentType() : ContentType::Standard; }
    void SetContentType(ContentType contentType);
    int CharacterLimit() const { return uiInputField ? uiInputField->CharacterLimit() : 0; }
    void SetCharacterLimit(int limit);
    std::string PlaceHolderText() const;
    /// An empty text brings back the one that the layout has.
    void SetPlaceHolderText(std::string_view text);

protected:
    void OnEnable() override;

private:
    Label* PlaceHolderLabel() const { return uiInputField ? Cast<Label>(uiInputField->Placeholder()) : nullptr; }
    void Prepare(const TextPrompt& prompt);
    template <class Number>
    void Prepare(AmountPrompt<Number>& prompt);
    void Confirm(const TextPrompt& prompt);
    template <class Number>
    void Confirm(const AmountPrompt<Number>& prompt);
    template <class Number>
    void ValidateAmount(const std::string& text);

    InputPrompt _prompt;
    std::optional<std::string> _defaultPlaceHolderText;
};

} // namespace Orvane
