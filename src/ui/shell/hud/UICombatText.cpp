/*
 * Runs a floating number that schedules its own removal when created and leaves early, on a check
 * made every frame, once the object it follows is gone.
 */
#include "ui/shell/hud/UICombatText.h"

#include "ui/shell/placement/UIFollowWorldObject.h"

namespace Orvane {

void UICombatText::Describe(TypeBuilder<UICombatText>& type) {
    type.Field("lifeTime", &UICombatText::lifeTime);
    type.Field("format", &UICombatText::format);
    type.Field("showPositiveSign", &UICombatText::showPositiveSign);
    type.Field("textComponent", &UICombatText::textComponent);
}

void UICombatText::OnCreate() {
    if (!textComponent)
        textComponent = GetOrAddComponent<TextWrapper>();
    Destroy(&Owner(), lifeTime);
}

void UICombatText::Update() {
    const auto* follow = GetComponent<UIFollowWorldObject>();
    if (follow && !follow->TargetObject())
        Destroy(&Owner());
}

void UICombatText::SetAmount(int32_t amount) {
    _amount = amount;
    // The plus goes before the number ahead of formatting: with showPositiveSign on and the
    // default format, 5 prints as "+5", while 0 gets no sign.
    SetText(textComponent,
            Text::Format(format, (amount > 0 && showPositiveSign ? "+" : "") + Text::Number(amount, "N0")));
}

} // namespace Orvane
