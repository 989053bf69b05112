/*
 * Gives the attribute, currency and item lists the text of each entry and the playing character's
 * own amounts to set against it. Each constructor hands its base three formats in the same order:
 * current amount, not enough, plain amount. CurrentAmounts() looks up the character's side, and
 * Line() turns a listed amount and a current one into text, mostly through the shared CountLine().
 * Both read displayType, so it has to be in place before the lines are built; outside Requirement
 * the map of current amounts stays empty.
 */
#include "gamedata/GameInstance.h"
#include "records/rules/CharacterLayers.h"
#include "records/rules/ItemStacks.h"
#include "records/rules/PlayerCharacterDataExtensions.h"
#include "ui/character/amounts/UIAttributeAmounts.h"
#include "ui/character/amounts/UICurrencyAmounts.h"
#include "ui/character/amounts/UIItemAmounts.h"

namespace Orvane {

UIAttributeAmounts::UIAttributeAmounts()
    : UIRequirableAmountsOf(UIFormatKeys::UI_FORMAT_CURRENT_ATTRIBUTE,
                            UIFormatKeys::UI_FORMAT_CURRENT_ATTRIBUTE_NOT_ENOUGH,
                            UIFormatKeys::UI_FORMAT_ATTRIBUTE_AMOUNT) {}

void UIAttributeAmounts::Describe(TypeBuilder<UIAttributeAmounts>& type) {
    type.Base<UIRequirableAmountsOf>();
    type.Field("formatKeyRateAmount", &UIAttributeAmounts::formatKeyRateAmount);
    type.Field("displayType", &UIAttributeAmounts::displayType);
    type.Field("includeEquipmentsForCurrentAmounts", &UIAttributeAmounts::includeEquipmentsForCurrentAmounts);
    type.Field("includeBuffsForCurrentAmounts", &UIAttributeAmounts::includeBuffsForCurrentAmounts);
    type.Field("includeSkillsForCurrentAmounts", &UIAttributeAmounts::includeSkillsForCurrentAmounts);
}

// Rate ignores the current amount and has a format key of its own. The other two types share
// CountLine(), whose last argument says whether the amounts are compared.
std::string UIAttributeAmounts::Line(Attribute& attribute, float amount, float current) const {
    switch (displayType) {
    case DisplayType::Rate:
        return formatKeyRateAmount.Format(attribute.Title(), AmountTexts::Percent(amount, isBonus));
    case DisplayType::Requirement:
        return CountLine(attribute.Title(), amount, current, true);
    case DisplayType::Simple:
        break;
    }
    // Simple gets here by its break, and so would a stored number that matches no enumerator, so
    // there is a text for whatever the layout holds.
    return CountLine(attribute.Title(), amount, current, false);
}

AttributeAmounts UIAttributeAmounts::CurrentAmounts() const {
    const IPlayerCharacterData* character = GameSession::PlayingCharacter();
    if (displayType != DisplayType::Requirement || !character)
        return {};
    if (!includeSkillsForCurrentAmounts)
        return GetAttributes(*character, includeEquipmentsForCurrentAmounts, includeBuffsForCurrentAmounts, nullptr);
    // The levels need a local because GetAttributes() takes their address. The equipment flag goes
    // into both calls, so that equipment counts in the skill levels exactly when it counts in the
    // attributes.
    const SkillLevels skills = GetSkills(*character, includeEquipmentsForCurrentAmounts);
    return GetAttributes(*character, includeEquipmentsForCurrentAmounts, includeBuffsForCurrentAmounts, &skills);
}

UICurrencyAmounts::UICurrencyAmounts()
    : UIRequirableAmountsOf(UIFormatKeys::UI_FORMAT_CURRENT_CURRENCY,
                            UIFormatKeys::UI_FORMAT_CURRENT_CURRENCY_NOT_ENOUGH,
                            UIFormatKeys::UI_FORMAT_CURRENCY_AMOUNT) {}

void UICurrencyAmounts::Describe(TypeBuilder<UICurrencyAmounts>& type) {
    type.Base<UIRequirableAmountsOf>();
    type.Field("displayType", &UICurrencyAmounts::displayType);
}

std::string UICurrencyAmounts::Line(Currency& currency, int32_t amount, int32_t current) const {
    // This test has to match the one in CurrentAmounts(): comparing without filling the map would
    // set each amount against nothing.
    return CountLine(currency.Title(), amount, current, displayType == DisplayType::Requirement);
}

CurrencyAmounts UICurrencyAmounts::CurrentAmounts() const {
    const IPlayerCharacterData* character = GameSession::PlayingCharacter();
    if (displayType != DisplayType::Requirement || !character)
        return {};
    CurrencyAmounts current;
    // Walks the listed currencies, not the character's, so the result has an entry for each one
    // that is shown. The bound amount is the listed one and plays no part.
    for (const auto& [currency, amount] : Data()) {
        if (!currency)
            continue;
        const int index = IndexOfCurrency(*character, currency->DataId());
        // A negative index means that the character has no entry for this currency, which counts
        // as 0: a price of 50 is then compared with 0, and the list is not indexed.
        current.insert_or_assign(currency, index >= 0 ? character->Currencies()[index]->amount : 0);
    }
    return current;
}

UIItemAmounts::UIItemAmounts()
    : UIRequirableAmountsOf(UIFormatKeys::UI_FORMAT_CURRENT_ITEM, UIFormatKeys::UI_FORMAT_CURRENT_ITEM_NOT_ENOUGH,
                            UIFormatKeys::UI_FORMAT_ITEM_AMOUNT) {}

void UIItemAmounts::Describe(TypeBuilder<UIItemAmounts>& type) {
    type.Base<UIRequirableAmountsOf>();
    type.Field("displayType", &UIItemAmounts::displayType);
}

std::string UIItemAmounts::Line(BaseItem& item, int32_t amount, int32_t current) const {
    return CountLine(item.Title(), amount, current, displayType == DisplayType::Requirement);
}

ItemAmounts UIItemAmounts::CurrentAmounts() const {
    const IPlayerCharacterData* character = GameSession::PlayingCharacter();
    if (displayType != DisplayType::Requirement || !character)
        return {};
    ItemAmounts current;
    // What is stored is the character's count for the item's data id, not the listed amount. Null
    // keys are skipped because DataId() is called through them.
    for (const auto& [item, amount] : Data()) {
        if (item)
            current.insert_or_assign(item, CountNonEquipItems(*character, item->DataId()));
    }
    return current;
}

} // namespace Orvane
