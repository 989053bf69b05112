/*
 * Works out what attribute points are worth and whether a character may take one more. The
 * GetStats overloads for amounts unpack the attribute and its points and end in the one that takes
 * a pointer, which handles null for them all. Stats scale with the exact points, fractions
 * included, while resistances, armors and damages take the points rounded up as a level.
 */
#include "gamedata/characters/Attribute.h"

#include "gamedata/GameDataHelpers.h"
#include "gamedata/Refusal.h"
#include "records/IPlayerCharacterData.h"

namespace Orvane {

void Attribute::Describe(TypeBuilder<Attribute>& type) {
    type.Base<BaseGameData>();
    type.Field("battlePointScore", &Attribute::battlePointScore);
    type.Field("statsIncreaseEachLevel", &Attribute::statsIncreaseEachLevel);
    type.Field("increaseResistances", &Attribute::increaseResistances);
    type.Field("increaseArmors", &Attribute::increaseArmors);
    type.Field("increaseDamages", &Attribute::increaseDamages);
    type.Field("maxAmount", &Attribute::maxAmount);
    type.Field("cannotReset", &Attribute::cannotReset);
}

// A null character is refused with the message still NONE, so callers must go by the result, not
// by the message.
bool Attribute::CanIncreaseAmount(IPlayerCharacterData* character, int amount, UITextKeys& gameMessage,
                                  bool checkStatPoint) const {
    gameMessage = UITextKeys::NONE;
    if (!character)
        return false;
    // With a maxAmount of 5, holding 4 passes and holding 5 is refused. The limit is tested before
    // the stat points, so it is the reason given when both stand in the way.
    if (maxAmount > 0 && amount >= maxAmount)
        return Refuse(gameMessage, UITextKeys::UI_ERROR_ATTRIBUTE_REACHED_MAX_AMOUNT);
    if (checkStatPoint && character->StatPoint() <= 0)
        return Refuse(gameMessage, UITextKeys::UI_ERROR_NOT_ENOUGH_STAT_POINT);
    return true;
}

inline namespace AttributeExtensions {

CharacterStats GetStats(const Attribute* attribute, float points) {
    return attribute ? attribute->statsIncreaseEachLevel * points : CharacterStats::Empty;
}

CharacterStats GetStats(const AttributeAmount& attributeAmount) {
    return GetStats(attributeAmount.attribute, attributeAmount.amount);
}

CharacterStats GetStats(const AttributeIncremental& attributeIncremental, int level) {
    return GetStats(attributeIncremental.attribute, attributeIncremental.amount.GetAmount(level));
}

ElementAmounts GetIncreaseResistances(const Attribute* attribute, float points) {
    ElementAmounts result;
    // For 2.5 points the list is combined at level 3, whereas GetStats multiplies by 2.5.
    if (attribute)
        GameDataHelpers::CombineResistances(attribute->increaseResistances, result, Math::CeilToInt(points));
    return result;
}

ElementAmounts GetIncreaseArmors(const Attribute* attribute, float points) {
    ElementAmounts result;
    if (attribute)
        GameDataHelpers::CombineArmors(attribute->increaseArmors, result, Math::CeilToInt(points));
    return result;
}

DamageAmounts GetIncreaseDamages(const Attribute* attribute, float points) {
    DamageAmounts result;
    if (attribute)
        GameDataHelpers::CombineDamages(attribute->increaseDamages, result, Math::CeilToInt(points));
    return result;
}

} // namespace AttributeExtensions

} // namespace Orvane
