#pragma once

#include "ui/shell/UIVocabulary.h"
#include "ui/shell/wrappers/WidgetWrapper.h"

namespace Orvane {

/// How screens write a label.
class TextWrapper : public WidgetWrapper<Label> {
public:
    static void Describe(TypeBuilder<TextWrapper>& type);

    virtual std::string GetText() const { return Widget() ? Widget()->GetText() : _textValue.value_or(""); }
    virtual void SetText(std::string_view text);
    virtual Color GetColor() const { return Widget() ? Widget()->GetColor() : Color::CLEAR; }
    virtual void SetColor(Color color) { Forward(&Label::SetColor, color); }

protected:
    void OnCreate() override;

private:
    /// What was written while there was no label.
    std::optional<std::string> _textValue;
};

/// Most of a screen's labels are optional. This skips one that is not set.
inline void SetText(TextWrapper* label, std::string_view text) {
    if (label)
        label->SetText(text);
}

/// Also shows the label's object, or hides it and leaves its text alone.
inline void ShowText(TextWrapper* label, bool isShown, std::string_view text) {
    if (!label)
        return;
    label->SetGameObjectActive(isShown);
    if (isShown)
        label->SetText(text);
}

} // namespace Orvane
