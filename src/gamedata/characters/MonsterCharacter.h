#pragma once

#include "gamedata/Lazy.h"
#include "gamedata/buffs/Buff.h"
#include "gamedata/characters/BaseCharacter.h"
#include "gamedata/damage/DamageInfo.h"
#include "gamedata/loot/ItemDrop.h"

namespace Orvane {

class ItemDropTable;
class ItemRandomByWeightTable;

/// How a monster behaves towards players.
enum class MonsterCharacteristic { Normal, Aggressive, Assist, NoHarm };

/// A skill that a monster may use instead of attacking.
struct MonsterSkill {
    BaseSkill* skill = nullptr;
    int32_t level = 0;
    float useRate = 0;
    /// Above 0, the skill is used only at or below this share of the monster's hit points.
    float useWhenHpRate = 0;

    static void Describe(TypeBuilder<MonsterSkill>& type);
};

/// A kind of monster: its temper, its attack and what killing it pays.
class MonsterCharacter : public BaseCharacter {
public:
    /// The level at which the base amounts hold. Above 1, tables of growth by level are not used.
    int32_t defaultLevel = 1;
    MonsterCharacteristic characteristic = MonsterCharacteristic::Normal;
    /// Monsters with the same number are allies.
    uint16_t allyId = 0;
    float wanderMoveSpeed = 1;
    float visualRange = 5;
    float summonedVisualRange = 10;
    std::vector<MonsterSkill> skills;
    /// What a summon of this kind gives its summoner.
    Buff summonerBuff;
    DamageInfo damageInfo;
    DamageIncremental damageAmount;
    float moveSpeedRateWhileAttacking = 0;
    IncrementalMinMaxInt randomExp;
    IncrementalMinMaxInt randomGold;
    std::vector<CurrencyRandomAmount> randomCurrencies;
    std::vector<ItemDrop> randomItems;
    std::vector<ItemDropTable*> itemDropTables;
    std::vector<ItemRandomByWeightTable*> itemRandomByWeightTables;
    uint8_t maxDropItems = 5;

    // Short forms, which Validate moves into the settings above.
    int32_t randomExpMin = 0;
    int32_t randomExpMax = 0;
    int32_t randomGoldMin = 0;
    int32_t randomGoldMax = 0;
    ItemDropTable* itemDropTable = nullptr;

    static void Describe(TypeBuilder<MonsterCharacter>& type);

    const CharacterStatsIncremental& Stats() const override { return Growth().stats; }
    const std::vector<AttributeIncremental>& Attributes() const override { return Growth().attributes; }
    const std::vector<ResistanceIncremental>& Resistances() const override { return Growth().resistances; }
    const std::vector<ArmorIncremental>& Armors() const override { return Growth().armors; }
    const DamageIncremental& GetDamageAmount() const { return Growth().damageAmount; }
    const SkillLevels& CacheSkillLevels() const override;

    virtual int32_t RandomExp(int level) const;
    virtual int32_t RandomGold(int level) const;
    virtual std::vector<CurrencyAmount> RandomCurrencies() const;
    /// Reports each item that one kill drops. `rate` scales the chances of the drops that are not certain.
    virtual void RandomItems(const OnRandomItem& onRandomItem, float rate = 1) const;
    /// The skill that the monster feels like using now, if any.
    virtual std::optional<SkillLevel> RandomSkill(BaseMonsterCharacterEntity& entity);

    bool Validate() override;
    void PrepareRelatesData() override;

private:
    /// The amounts that grow, restated from level 1.
    struct RebasedGrowth {
        CharacterStatsIncremental stats;
        std::vector<AttributeIncremental> attributes;
        std::vector<ResistanceIncremental> resistances;
        std::vector<ArmorIncremental> armors;
        DamageIncremental damageAmount;
        IncrementalMinMaxInt exp;
        IncrementalMinMaxInt gold;
    };

    /// The monster's own rewards and those of its tables, without the ones that can never pay.
    struct Loot {
        std::vector<ItemDrop> certainDrops;
        std::vector<ItemDrop> uncertainDrops;
        std::vector<ItemRandomByWeightTable*> weightTables;
        std::vector<CurrencyRandomAmount> currencies;
    };

    const RebasedGrowth& Growth() const;
    Loot& GetLoot() const;

    Lazy<RebasedGrowth> _growth;
    Lazy<Loot> _loot;
    Lazy<SkillLevels> _skillLevels;
    std::vector<MonsterSkill> _shuffledSkills;
};

} // namespace Orvane
