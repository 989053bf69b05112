/*
 * Adds up what the enhancers in an item's sockets give, one kind of bonus per method, and converts
 * the sockets to and from text. SumSockets does the walking and the filtering; each public method
 * supplies the type of the sum and the step that adds one enhancer's share. Nothing is cached, so
 * each call walks the sockets again.
 */
#include "records/entries/CharacterItem.h"
#include "gamedata/GameDataHelpers.h"
#include "gamedata/GameInstance.h"
#include "gamedata/equipment/EquipmentBonus.h"
#include "gamedata/items/BaseItem.h"
#include "gamedata/items/ItemRoles.h"
#include "records/entries/NumberListText.h"

namespace Orvane {
namespace {

/// Sockets that are empty, or that hold anything but an enhancer, add nothing.
template <class Sum>
Sum SumSockets(const CharacterItem& item, auto add) {
    Sum sum;
    if (!item.GetEquipmentItem())
        return sum;
    // Each socket counts by itself: with 7 as an enhancer's id, the sockets 7, 0, 7 add its bonus
    // twice.
    for (const int32_t dataId : item.sockets) {
        if (const auto* enhancer = ItemAs<ISocketEnhancerItem>(ValueOr(GameInstance::Items, dataId)))
            add(sum, enhancer->SocketEnhanceEffect());
    }
    return sum;
}

} // namespace

CharacterStats CharacterItem::GetSocketsIncreaseStats() const {
    return SumSockets<CharacterStats>(*this, [](auto& sum, auto& bonus) { sum += bonus.stats; });
}

// The rates are summed apart from the flat stats and are not applied to anything here.
CharacterStats CharacterItem::GetSocketsIncreaseStatsRate() const {
    return SumSockets<CharacterStats>(*this, [](auto& sum, auto& bonus) { sum += bonus.statsRate; });
}

// In the Combine calls the running sum is the second argument, the one that is added to.
AttributeAmounts CharacterItem::GetSocketsIncreaseAttributes() const {
    return SumSockets<AttributeAmounts>(
        *this, [](auto& sum, auto& bonus) { GameDataHelpers::CombineAttributes(bonus.attributes, sum); });
}

AttributeAmounts CharacterItem::GetSocketsIncreaseAttributesRate() const {
    return SumSockets<AttributeAmounts>(
        *this, [](auto& sum, auto& bonus) { GameDataHelpers::CombineAttributes(bonus.attributesRate, sum); });
}

ElementAmounts CharacterItem::GetSocketsIncreaseResistances() const {
    return SumSockets<ElementAmounts>(
        *this, [](auto& sum, auto& bonus) { GameDataHelpers::CombineResistances(bonus.resistances, sum); });
}

ElementAmounts CharacterItem::GetSocketsIncreaseArmors() const {
    return SumSockets<ElementAmounts>(
        *this, [](auto& sum, auto& bonus) { GameDataHelpers::CombineArmors(bonus.armors, sum); });
}

DamageAmounts CharacterItem::GetSocketsIncreaseDamages() const {
    return SumSockets<DamageAmounts>(
        *this, [](auto& sum, auto& bonus) { GameDataHelpers::CombineDamages(bonus.damages, sum); });
}

SkillLevels CharacterItem::GetSocketsIncreaseSkills() const {
    return SumSockets<SkillLevels>(*this,
                                   [](auto& sum, auto& bonus) { GameDataHelpers::CombineSkills(bonus.skills, sum); });
}

// The text is parsed before the assignment, so a piece that throws leaves the old sockets in
// place. The returned reference is to the member itself and shows later changes.
const std::vector<int32_t>& CharacterItem::ReadSockets(std::string_view text, char separator) {
    return sockets = NumberListText::Read(text, separator);
}

// Empty sockets are written as 0, which keeps the others in position: 12, 0, 7 becomes "12;0;7;".
// Reading it back needs the same separator.
std::string CharacterItem::WriteSockets(char separator) const {
    return NumberListText::Write(sockets, separator);
}

} // namespace Orvane
