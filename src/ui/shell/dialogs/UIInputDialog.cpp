/*
 * Turns one input field into a question for a text, an integer or a decimal. Show stores the
 * prompt in a variant, and std::visit picks the matching Prepare at opening and the matching
 * Confirm at the click. A number prompt is first prepared as a text prompt and then gains a
 * listener that corrects the field on each change. That listener reads the stored prompt as its
 * own number type, so it has to be gone before a prompt of another type is stored.
 */
#include "ui/shell/dialogs/UIInputDialog.h"

namespace Orvane {
namespace {

template <class Number>
std::optional<Number> ParseAmount(std::string_view text) {
    if constexpr (std::integral<Number>)
        return Text::ParseInt(text);
    else
        return Text::ParseFloat(text);
}

} // namespace

void UIInputDialog::Describe(TypeBuilder<UIInputDialog>& type) {
    type.Base<UIDialog>();
    type.Field("uiInputField", &UIInputDialog::uiInputField);
    type.Field("buttonConfirm", &UIInputDialog::buttonConfirm);
    type.Operation("OnClickConfirm", &UIInputDialog::OnClickConfirm);
}

void UIInputDialog::OnEnable() {
    if (buttonConfirm)
        buttonConfirm->onClick.Add(this, &UIInputDialog::OnClickConfirm);
}

void UIInputDialog::Show(std::string_view title, std::string_view description, InputPrompt prompt) {
    // Must come before the new prompt is stored: a validator left from an integer prompt would
    // call std::get for a type that _prompt no longer holds, which throws.
    if (uiInputField)
        uiInputField->OnValueChanged().RemoveAll(this);
    BeginShowing(title, description);
    _prompt = std::move(prompt);
    std::visit([this](auto& form) { Prepare(form); }, _prompt);
    Show();
}

void UIInputDialog::Prepare(const TextPrompt& prompt) {
    SetInputFieldText(prompt.defaultText);
    SetContentType(prompt.contentType);
    SetCharacterLimit(prompt.characterLimit);
    SetPlaceHolderText(prompt.placeHolder);
}

template <class Number>
void UIInputDialog::Prepare(AmountPrompt<Number>& prompt) {
    // A braced list cannot deduce Number, so this reaches the TextPrompt overload. The character
    // limit stays 0, which also replaces the limit of an earlier text prompt.
    Prepare({.defaultText = Text::Number(prompt.defaultAmount),
             .contentType = std::integral<Number> ? ContentType::IntegerNumber : ContentType::DecimalNumber,
             .placeHolder = prompt.placeHolder});
    if (!uiInputField)
        return;
    // Works on the stored prompt, so ValidateAmount sees the change. With a minimum of 10 and a
    // maximum of 5, only the maximum of 5 remains.
    if (prompt.minAmount && prompt.maxAmount && *prompt.minAmount > *prompt.maxAmount) {
        Log::Warning("UIInputDialog", "min amount is more than max amount");
        prompt.minAmount.reset();
    }
    uiInputField->OnValueChanged().RemoveAllListeners();
    uiInputField->OnValueChanged().Add(this, &UIInputDialog::ValidateAmount<Number>);
}

template <class Number>
void UIInputDialog::ValidateAmount(const std::string& text) {
    // With bounds 1 and 10, "25" becomes "10" and "0" becomes "1", while text that does not parse
    // is left as it is. Prepare has ruled out crossed bounds, so at most one correction applies.
    // Writing without notifying keeps the correction from calling this method again.
    const auto& prompt = std::get<AmountPrompt<Number>>(_prompt);
    const std::optional<Number> amount = ParseAmount<Number>(text);
    if (amount && prompt.minAmount && *amount < *prompt.minAmount)
        uiInputField->SetTextWithoutNotify(Text::Number(*prompt.minAmount));
    if (amount && prompt.maxAmount && *amount > *prompt.maxAmount)
        uiInputField->SetTextWithoutNotify(Text::Number(*prompt.maxAmount));
}

void UIInputDialog::OnClickConfirm() {
    std::visit([this](const auto& form) { Confirm(form); }, _prompt);
}

void UIInputDialog::Confirm(const TextPrompt& prompt) {
    // The callback and the text are copied into the bound function, so the action survives a Show
    // that replaces _prompt while it runs. Without a callback, Answer gets an empty function and
    // just hides.
    Answer(prompt.onConfirm ? std::bind_front(prompt.onConfirm, InputFieldText()) : std::function<void()>());
}

template <class Number>
void UIInputDialog::Confirm(const AmountPrompt<Number>& prompt) {
    if (const std::optional<Number> amount = ParseAmount<Number>(InputFieldText()))
        Answer(prompt.onConfirm ? std::bind_front(prompt.onConfirm, *amount) : std::function<void()>());
}

void UIInputDialog::SetInputFieldText(std::string_view text) {
    if (uiInputField)
        uiInputField->SetText(text);
}

void UIInputDialog::SetContentType(ContentType contentType) {
    if (uiInputField)
        uiInputField->SetContentType(contentType);
}

void UIInputDialog::SetCharacterLimit(int limit) {
    if (uiInputField)
        uiInputField->SetCharacterLimit(limit);
}

std::string UIInputDialog::PlaceHolderText() const {
    return PlaceHolderLabel() ? PlaceHolderLabel()->GetText() : "";
}

void UIInputDialog::SetPlaceHolderText(std::string_view text) {
    Label* label = PlaceHolderLabel();
    if (!label)
        return;
    // Saved once, before the first overwrite. Later the label may hold the text of an earlier
    // prompt.
    if (!_defaultPlaceHolderText)
        _defaultPlaceHolderText = label->GetText();
    label->SetText(text.empty() ? *_defaultPlaceHolderText : text);
}

} // namespace Orvane
