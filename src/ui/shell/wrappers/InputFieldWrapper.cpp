/*
 * Passes text to the field, or holds it until the wrapper is created and then tries again.
 */
#include "ui/shell/wrappers/InputFieldWrapper.h"

namespace Orvane {

void InputFieldWrapper::Describe(TypeBuilder<InputFieldWrapper>& type) {
    type.Base<WidgetWrapper>();
    type.Operation("ActivateInputField", &InputFieldWrapper::ActivateInputField);
    type.Operation("DeactivateInputField", &InputFieldWrapper::DeactivateInputField);
}

void InputFieldWrapper::SetText(std::string_view text) {
    if (InputField* field = Widget()) {
        field->SetText(text);
        _textValue.reset();
    } else {
        _textValue = text;
    }
}

void InputFieldWrapper::OnCreate() {
    // The copy matters, because SetText resets or overwrites the string that its view would
    // otherwise point into.
    if (_textValue)
        SetText(std::string(*_textValue));
}

} // namespace Orvane
