/*
 * Gives screens an entry field to work with, whether or not the widget is there. Calls look the
 * field up through Widget and pass on to it. Text set without a field is kept in _textValue, read
 * back by GetText and written when the wrapper is created; other settings made without one are
 * lost.
 */
#pragma once

#include "engine/widgets/controls/InputField.h"
#include "ui/shell/wrappers/WidgetWrapper.h"

namespace Orvane {

using Engine::ContentType, Engine::InputField;

/// How screens read and set an entry field.
class InputFieldWrapper : public WidgetWrapper<InputField> {
public:
    static void Describe(TypeBuilder<InputFieldWrapper>& type);

    // Without a field this gives the text that waits, or an empty string if there is none.
    virtual std::string GetText() const { return Widget() ? Widget()->GetText() : _textValue.value_or(""); }
    virtual void SetText(std::string_view text);
    // Unlike SetText, this keeps nothing when there is no field.
    void SetTextWithoutNotify(std::string_view text) { Forward(&InputField::SetTextWithoutNotify, text); }
    /// The field's own event; without a field, one that is never raised.
    Event<const std::string&>& OnValueChanged() { return Widget() ? Widget()->onValueChanged : _unheard; }

    bool Interactable() const { return Forward(&InputField::Interactable); }
    void SetInteractable(bool interactable) { Forward(&InputField::SetInteractable, interactable); }
    bool MultiLine() const { return Forward(&InputField::IsMultiLine); }
    bool IsFocused() const { return Forward(&InputField::IsFocused); }
    // Without a field the limit reads as 0, and the enum getters below give their enum's value 0.
    int CharacterLimit() const { return Forward(&InputField::CharacterLimit); }
    void SetCharacterLimit(int limit) { Forward(&InputField::SetCharacterLimit, limit); }
    ContentType GetContentType() const { return Forward(&InputField::GetContentType); }
    void SetContentType(ContentType type) { Forward(&InputField::SetContentType, type); }
    InputField::InputType GetInputType() const { return Forward(&InputField::GetInputType); }
    void SetInputType(InputField::InputType type) { Forward(&InputField::SetInputType, type); }
    InputField::LineType GetLineType() const { return Forward(&InputField::GetLineType); }
    void SetLineType(InputField::LineType type) { Forward(&InputField::SetLineType, type); }
    // Null without a field, so a caller must check it before use.
    Engine::Graphic* Placeholder() const { return Widget() ? Widget()->placeholder.Get() : nullptr; }

    void Select() { Forward(&InputField::Select); }
    void ActivateInputField() { Forward(&InputField::BeginEditing); }
    void DeactivateInputField() { Forward(&InputField::EndEditing); }
    void MoveTextStart(bool shift) { Forward(&InputField::MoveTextStart, shift); }
    void MoveTextEnd(bool shift) { Forward(&InputField::MoveTextEnd, shift); }

protected:
    void OnCreate() override;

private:
    /// What was written while there was no field.
    std::optional<std::string> _textValue;
    // A listener added here stays here and does not move to a field that is found later.
    Event<const std::string&> _unheard;
};

} // namespace Orvane
