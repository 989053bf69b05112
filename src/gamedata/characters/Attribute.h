#pragma once

#include "gamedata/Amounts.h"
#include "gamedata/BaseGameData.h"
#include "gamedata/characters/CharacterStats.h"

namespace Orvane {

/// A quality such as strength, which a player raises with stat points.
class Attribute : public BaseGameData {
public:
    float battlePointScore = 10;
    /// What each point adds.
    CharacterStats statsIncreaseEachLevel;
    // The points, rounded up, are the level of these three.
    std::vector<ResistanceIncremental> increaseResistances;
    std::vector<ArmorIncremental> increaseArmors;
    std::vector<DamageIncremental> increaseDamages;
    /// 0 or less sets no limit.
    int32_t maxAmount = 0;
    bool cannotReset = false;

    static void Describe(TypeBuilder<Attribute>& type);

    float BattlePointScore() const { return battlePointScore; }
    const CharacterStats& StatsIncreaseEachLevel() const { return statsIncreaseEachLevel; }
    const std::vector<ResistanceIncremental>& IncreaseResistances() const { return increaseResistances; }
    const std::vector<ArmorIncremental>& IncreaseArmors() const { return increaseArmors; }
    const std::vector<DamageIncremental>& IncreaseDamages() const { return increaseDamages; }

    /// Whether a character that holds `amount` points may take one more.
    bool CanIncreaseAmount(IPlayerCharacterData* character, int amount, UITextKeys& gameMessage,
                           bool checkStatPoint = true) const;
};

/// What points of an attribute are worth. A null attribute is worth nothing.
inline namespace AttributeExtensions {

CharacterStats GetStats(const Attribute* attribute, float points);
CharacterStats GetStats(const AttributeAmount& attributeAmount);
CharacterStats GetStats(const AttributeIncremental& attributeIncremental, int level);
ElementAmounts GetIncreaseResistances(const Attribute* attribute, float points);
ElementAmounts GetIncreaseArmors(const Attribute* attribute, float points);
DamageAmounts GetIncreaseDamages(const Attribute* attribute, float points);

} // namespace AttributeExtensions

} // namespace Orvane
