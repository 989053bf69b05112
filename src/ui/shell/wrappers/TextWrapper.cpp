/*
 * Writes text to the label, or keeps the latest text until the wrapper is created and tries again.
 */
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

void TextWrapper::Describe(TypeBuilder<TextWrapper>& type) {
    type.Base<WidgetWrapper>();
    type.Operation("SetText", &TextWrapper::SetText);
}

void TextWrapper::SetText(std::string_view text) {
    if (Label* label = Widget()) {
        label->SetText(text);
        _textValue.reset();
    } else {
        _textValue = text;
    }
}

void TextWrapper::OnCreate() {
    // Copied, since SetText resets or overwrites _textValue.
    if (_textValue)
        SetText(std::string(*_textValue));
}

} // namespace Orvane
