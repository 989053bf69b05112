/*
 * Turns the ranges of an item's random bonuses into text, one line for each bonus. A table of
 * member pointers drives two passes, first over the plain amounts and then over the rates;
 * attributes, resistances, armours, damages and skills follow from their own lists. All of them
 * feed one Lines object, which leaves out entries with nothing to show and hands over the joined
 * text at the end. The table rows carry their own format keys, while the list entries and the
 * separators use the settings of the view.
 */
#include "ui/character/items/UIItemRandomBonus.h"

#include "gamedata/GameInstance.h"
#include "gamedata/characters/Attribute.h"
#include "gamedata/damage/DamageElement.h"
#include "gamedata/skills/BaseSkill.h"

namespace Orvane {
namespace {

// A row reaches its stat through pointers to members, so the same row reads both
// randomCharacterStats and randomCharacterStatsRate, which share one type. The first pass uses key
// and the second rateKey.
struct RandomStat {
    float RandomCharacterStats::* min;
    float RandomCharacterStats::* max;
    float RandomCharacterStats::* applyRate;
    UIFormatKeys key;
    UIFormatKeys rateKey;
    /// Those that are fractions are shown as percentages.
    bool isFraction;
};

// Pastes the member and key names together, which is why a stat is given in two spellings. For hp
// and Hp with UI_FORMAT_HP, the row points to minHp, maxHp and hpApplyRate and holds UI_FORMAT_HP
// and UI_FORMAT_HP_RATE. All five must exist, or the row doesn't compile.
#define ORVANE_RANDOM_STAT(field, Name, key, isFraction)                                                               \
    RandomStat {                                                                                                       \
        &RandomCharacterStats::min##Name, &RandomCharacterStats::max##Name, &RandomCharacterStats::field##ApplyRate,   \
            UIFormatKeys::key, UIFormatKeys::key##_RATE, isFraction                                                    \
    }

// The order of the rows is the order of the lines in both passes. A stat without a row appears in
// neither.
const std::array RANDOM_STATS{
    ORVANE_RANDOM_STAT(hp, Hp, UI_FORMAT_HP, false),
    ORVANE_RANDOM_STAT(hpRecovery, HpRecovery, UI_FORMAT_HP_RECOVERY, false),
    ORVANE_RANDOM_STAT(hpLeechRate, HpLeechRate, UI_FORMAT_HP_LEECH_RATE, true),
    ORVANE_RANDOM_STAT(mp, Mp, UI_FORMAT_MP, false),
    ORVANE_RANDOM_STAT(mpRecovery, MpRecovery, UI_FORMAT_MP_RECOVERY, false),
    ORVANE_RANDOM_STAT(mpLeechRate, MpLeechRate, UI_FORMAT_MP_LEECH_RATE, true),
    ORVANE_RANDOM_STAT(stamina, Stamina, UI_FORMAT_STAMINA, false),
    ORVANE_RANDOM_STAT(staminaRecovery, StaminaRecovery, UI_FORMAT_STAMINA_RECOVERY, false),
    ORVANE_RANDOM_STAT(staminaLeechRate, StaminaLeechRate, UI_FORMAT_STAMINA_LEECH_RATE, true),
    ORVANE_RANDOM_STAT(food, Food, UI_FORMAT_FOOD, false),
    ORVANE_RANDOM_STAT(water, Water, UI_FORMAT_WATER, false),
    ORVANE_RANDOM_STAT(accuracy, Accuracy, UI_FORMAT_ACCURACY, false),
    ORVANE_RANDOM_STAT(evasion, Evasion, UI_FORMAT_EVASION, false),
    ORVANE_RANDOM_STAT(criRate, CriRate, UI_FORMAT_CRITICAL_RATE, true),
    ORVANE_RANDOM_STAT(criDmgRate, CriDmgRate, UI_FORMAT_CRITICAL_DAMAGE_RATE, true),
    ORVANE_RANDOM_STAT(blockRate, BlockRate, UI_FORMAT_BLOCK_RATE, true),
    ORVANE_RANDOM_STAT(blockDmgRate, BlockDmgRate, UI_FORMAT_BLOCK_DAMAGE_RATE, true),
    ORVANE_RANDOM_STAT(moveSpeed, MoveSpeed, UI_FORMAT_MOVE_SPEED, false),
    ORVANE_RANDOM_STAT(atkSpeed, AtkSpeed, UI_FORMAT_ATTACK_SPEED, false),
    ORVANE_RANDOM_STAT(weightLimit, WeightLimit, UI_FORMAT_WEIGHT, false),
    ORVANE_RANDOM_STAT(slotLimit, SlotLimit, UI_FORMAT_SLOT, false),
    ORVANE_RANDOM_STAT(goldRate, GoldRate, UI_FORMAT_GOLD_RATE, true),
    ORVANE_RANDOM_STAT(expRate, ExpRate, UI_FORMAT_EXP_RATE, true),
    ORVANE_RANDOM_STAT(itemDropRate, ItemDropRate, UI_FORMAT_ITEM_DROP_RATE, true),
};

#undef ORVANE_RANDOM_STAT

/// Whole numbers, or a fraction as a percentage with two decimals.
struct Scale {
    // Applied before formatting: 0.05 under PERCENT becomes 5 and is written with two decimals. No
    // percent sign is added here.
    float multiplier;
    const char* format;
};
constexpr Scale WHOLE{1, "N0"};
constexpr Scale PERCENT{100, "N2"};

// Gathers the finished lines in one string. It keeps a reference to the view for the separators,
// so it must not outlive the view.
class Lines {
public:
    Lines(const UIItemRandomBonus& view) : _view(view) {}

    // A stat from the table has its name in its format and passes no title, so the range is the
    // first argument. With a title, the title comes first and the range second.
    void Add(const UILocaleKeySetting& format, std::optional<std::string> title, float applyRate, float min, float max,
             Scale scale) {
        // An entry is dropped only if both bounds are zero and it has no apply rate. A zero range
        // with a positive rate still gets its line, and so does a real range with a rate of zero.
        if (min == 0 && max == 0 && applyRate <= 0)
            return;
        // With the default separator, 3 and 8 under WHOLE give "3~8".
        const std::string range = Number(min, scale) + _view.randomAmountSeparator + Number(max, scale);
        Append(title ? format.Format(*title, range) : format.Format(range));
    }

    // Each bound of a damage bonus is itself a minimum and a maximum. Bounds of {1, 2} and {5, 9}
    // reach the format as two arguments, "1-2" and "5-9", so the format has to part them;
    // randomAmountSeparator plays no role here.
    void AddDamage(const UILocaleKeySetting& format, const std::string& title, float applyRate, MinMaxFloat min,
                   MinMaxFloat max) {
        if (min.min == 0 && min.max == 0 && max.min == 0 && max.max == 0 && applyRate <= 0)
            return;
        const auto pair = [&](MinMaxFloat amount) {
            return Number(amount.min, WHOLE) + _view.randomMinMaxAmountSeparator + Number(amount.max, WHOLE);
        };
        Append(format.Format(title, pair(min), pair(max)));
    }

    // Moves the text out, so this must be the last call on the object.
    std::string Take() { return std::move(_text); }

private:
    static std::string Number(float value, Scale scale) { return Text::Number(value * scale.multiplier, scale.format); }

    // The break goes before every line but the first, so the text never ends in one, and stays
    // empty if nothing was added.
    void Append(const std::string& line) {
        if (!_text.empty())
            _text += '\n';
        _text += line;
    }

    const UIItemRandomBonus& _view;
    std::string _text;
};

/// A list entry without its element stands for the default one.
std::string ElementTitle(const DamageElement* element) {
    const GameInstance* game = GameInstance::Singleton();
    // The entry's own element comes first, then the game's default; without either, the title for
    // unknown things is used.
    const DamageElement* shown = element ? element : game ? game->DefaultDamageElement() : nullptr;
    return shown ? shown->Title() : LanguageManager::GetUnknowTitle();
}

} // namespace

void UIItemRandomBonus::Describe(TypeBuilder<UIItemRandomBonus>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("formatAttributeAmount", &UIItemRandomBonus::formatAttributeAmount);
    type.Field("formatAttributeAmountRate", &UIItemRandomBonus::formatAttributeAmountRate);
    type.Field("formatResistanceAmount", &UIItemRandomBonus::formatResistanceAmount);
    type.Field("formatArmorAmount", &UIItemRandomBonus::formatArmorAmount);
    type.Field("formatDamageAmount", &UIItemRandomBonus::formatDamageAmount);
    type.Field("formatSkillLevel", &UIItemRandomBonus::formatSkillLevel);
    type.Field("randomAmountSeparator", &UIItemRandomBonus::randomAmountSeparator);
    type.Field("randomMinMaxAmountSeparator", &UIItemRandomBonus::randomMinMaxAmountSeparator);
    type.Field("uiTextAllRandomBonus", &UIItemRandomBonus::uiTextAllRandomBonus);
}

// Reads the view's settings but changes nothing in it. The result is empty if no entry has
// anything to show.
std::string UIItemRandomBonus::GetText(const ItemRandomBonus& bonus) const {
    Lines lines(*this);
    for (const RandomStat& stat : RANDOM_STATS) {
        const RandomCharacterStats& stats = bonus.randomCharacterStats;
        // The dot binds tighter than the member-pointer operator, so stat.min is read first and
        // then applied to stats.
        lines.Add(UILocaleKeySetting(stat.key), std::nullopt, stats.*stat.applyRate, stats.*stat.min, stats.*stat.max,
                  stat.isFraction ? PERCENT : WHOLE);
    }
    for (const RandomStat& stat : RANDOM_STATS) {
        const RandomCharacterStats& rates = bonus.randomCharacterStatsRate;
        // Rates are percentages for every stat, whatever isFraction says.
        lines.Add(UILocaleKeySetting(stat.rateKey), std::nullopt, rates.*stat.applyRate, rates.*stat.min,
                  rates.*stat.max, PERCENT);
    }
    for (const AttributeRandomAmount& entry : bonus.randomAttributeAmounts) {
        // The title is read from the attribute, so an entry without one has to be skipped.
        if (entry.attribute) {
            lines.Add(formatAttributeAmount, entry.attribute->Title(), entry.applyRate, entry.minAmount,
                      entry.maxAmount, WHOLE);
        }
    }
    for (const AttributeRandomAmount& entry : bonus.randomAttributeAmountRates) {
        if (entry.attribute) {
            lines.Add(formatAttributeAmountRate, entry.attribute->Title(), entry.applyRate, entry.minAmount,
                      entry.maxAmount, PERCENT);
        }
    }
    for (const ResistanceRandomAmount& entry : bonus.randomResistanceAmounts) {
        // No check for a missing element is needed, since ElementTitle has a fallback. Resistances
        // are fractions, unlike the armour amounts below.
        lines.Add(formatResistanceAmount, ElementTitle(entry.damageElement), entry.applyRate, entry.minAmount,
                  entry.maxAmount, PERCENT);
    }
    for (const ArmorRandomAmount& entry : bonus.randomArmorAmounts) {
        lines.Add(formatArmorAmount, ElementTitle(entry.damageElement), entry.applyRate, entry.minAmount,
                  entry.maxAmount, WHOLE);
    }
    for (const DamageRandomAmount& entry : bonus.randomDamageAmounts) {
        lines.AddDamage(formatDamageAmount, ElementTitle(entry.damageElement), entry.applyRate, entry.minAmount,
                        entry.maxAmount);
    }
    for (const SkillRandomLevel& entry : bonus.randomSkillLevels) {
        // Skipped without a skill, as with attributes. The levels become floats only to share Add.
        if (entry.skill) {
            lines.Add(formatSkillLevel, entry.skill->Title(), entry.applyRate, float(entry.minLevel),
                      float(entry.maxLevel), WHOLE);
        }
    }
    return lines.Take();
}

} // namespace Orvane
