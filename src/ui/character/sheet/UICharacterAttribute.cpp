/*
 * Shows one attribute with its amount and tells the layout whether a point can be spent on it.
 * UpdateData draws the definition and the total, while UpdateUI raises one of two events from the
 * character's current state. A click changes nothing here: it sends a request, and the answer goes
 * to ClientCharacterActions.
 */
#include "ui/character/sheet/UICharacterAttribute.h"

#include "gamedata/GameInstance.h"
#include "gamedata/characters/Attribute.h"
#include "network/actions/ClientCharacterActions.h"
#include "network/handlers/IClientCharacterHandlers.h"
#include "ui/character/amounts/AmountTexts.h"

namespace Orvane {

void UICharacterAttribute::Describe(TypeBuilder<UICharacterAttribute>& type) {
    type.Base<BaseUISelectionEntry>();
    DescribeDefinition(type);
    type.Field("formatKeyAmount", &UICharacterAttribute::formatKeyAmount);
    type.Field("uiTextAmount", &UICharacterAttribute::uiTextAmount);
    type.Field("onAbleToIncrease", &UICharacterAttribute::onAbleToIncrease);
    type.Field("onUnableToIncrease", &UICharacterAttribute::onUnableToIncrease);
    type.Operation("OnClickAdd", &UICharacterAttribute::OnClickAdd);
}

void UICharacterAttribute::UpdateData() {
    ShowDefinition(GetAttribute());
    SetText(uiTextAmount, formatKeyAmount.Format(AmountTexts::Whole(Amount())));
}

void UICharacterAttribute::UpdateUI() {
    // For no character, or one that is not a player's, this is null and the unable event is
    // raised.
    auto* player = dynamic_cast<IPlayerCharacterData*>(Character());
    // Also null when there is no entry, so testing it covers the use of GetCharacterAttribute() in
    // the condition below.
    const Attribute* attribute = GetAttribute();
    UITextKeys message = UITextKeys::NONE;
    // The check is on the character's own points, whatever the equipment adds to what is shown.
    if (player && attribute && attribute->CanIncreaseAmount(player, GetCharacterAttribute()->amount, message, true))
        onAbleToIncrease.Raise();
    else
        onUnableToIncrease.Raise();
}

void UICharacterAttribute::OnClickAdd() {
    const Attribute* attribute = GetAttribute();
    if (!attribute || !GameInstance::ClientCharacterHandlers)
        return;
    // The request names only the attribute, by its data id, and carries no amount.
    GameInstance::ClientCharacterHandlers->RequestIncreaseAttributeAmount(
        {.dataId = attribute->DataId()}, ClientCharacterActions::ResponseIncreaseAttributeAmount);
}

} // namespace Orvane
