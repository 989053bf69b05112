#pragma once

#include "records/ICharacterData.h"
#include "records/caches/CharacterTotals.h"
#include "ui/character/FollowedCharacter.h"
#include "ui/shell/hud/UIGageValue.h"
#include "ui/shell/lists/UISelectionManager.h"

namespace Orvane {

class UIArmorAmounts;
class UICharacterAttribute;
class UICharacterBuffs;
class UICharacterClass;
class UICharacterCurrency;
class UICharacterStats;
class UIDamageElementAmounts;
class UIPlayerFrame;
class UIPlayerIcon;
class UIPlayerTitle;
class UIResistanceAmounts;

/// The view that a sheet gives to one attribute.
struct UICharacterAttributePair {
    Attribute* attribute = nullptr;
    Ref<UICharacterAttribute> ui;

    static void Describe(TypeBuilder<UICharacterAttributePair>& type);
};

/// The view that a sheet gives to one currency.
struct UICharacterCurrencyPair {
    Currency* currency = nullptr;
    Ref<UICharacterCurrency> ui;

    static void Describe(TypeBuilder<UICharacterCurrencyPair>& type);
};

/// A character's sheet, or as much of it as the layout has room for. It follows the playing character, unless it is
/// told otherwise. The character is held weakly: whoever shows a plain record keeps that alive.
class UICharacter : public UISelectionEntry<Ref<ICharacterData>> {
public:
    UILocaleKeySetting formatKeyId = UIFormatKeys::UI_FORMAT_SIMPLE;
    UILocaleKeySetting formatKeyName = UIFormatKeys::UI_FORMAT_SIMPLE;
    UILocaleKeySetting formatKeyLevel = UIFormatKeys::UI_FORMAT_LEVEL;
    UILocaleKeySetting formatKeyStatPoint = UIFormatKeys::UI_FORMAT_STAT_POINTS;
    UILocaleKeySetting formatKeySkillPoint = UIFormatKeys::UI_FORMAT_SKILL_POINTS;
    UILocaleKeySetting formatKeyBattlePoint = UIFormatKeys::UI_FORMAT_BATTLE_POINTS;
    UILocaleKeySetting formatKeyGold = UIFormatKeys::UI_FORMAT_GOLD;
    UILocaleKeySetting formatKeyWeightLimitStats = UIFormatKeys::UI_FORMAT_CURRENT_WEIGHT;
    UILocaleKeySetting formatKeySlotLimitStats = UIFormatKeys::UI_FORMAT_CURRENT_SLOT;
    UILocaleKeySetting formatKeyWeaponDamage = UIFormatKeys::UI_FORMAT_DAMAGE_AMOUNT;

    // Each also decides whether passive skills count, and for the last three, attributes.
    bool showStatsWithBuffs = false;
    bool showAttributeWithBuffs = false;
    bool showResistanceWithBuffs = false;
    bool showArmorWithBuffs = false;
    bool showDamageWithBuffs = false;

    Ref<TextWrapper> uiTextId;
    Ref<TextWrapper> uiTextName;
    Ref<TextWrapper> uiTextLevel;
    Ref<TextWrapper> uiTextStatPoint;
    Ref<TextWrapper> uiTextSkillPoint;
    Ref<TextWrapper> uiTextBattlePoint;
    Ref<TextWrapper> uiTextGold;
    Ref<TextWrapper> uiTextWeightLimit;
    Ref<TextWrapper> uiTextSlotLimit;
    Ref<TextWrapper> uiTextWeaponDamages;
    UIGageValue uiGageExp;
    UIGageValue uiGageHp;
    UIGageValue uiGageMp;
    UIGageValue uiGageStamina;
    UIGageValue uiGageFood;
    UIGageValue uiGageWater;

    Ref<UIDamageElementAmounts> uiRightHandDamages;
    Ref<UIDamageElementAmounts> uiLeftHandDamages;
    Ref<UIDamageElementAmounts> uiCharacterElementalDamages;
    Ref<UIResistanceAmounts> uiCharacterResistances;
    Ref<UIArmorAmounts> uiCharacterArmors;
    Ref<UICharacterStats> uiCharacterStats;
    Ref<UICharacterBuffs> uiCharacterBuffs;
    Ref<UICharacterClass> uiCharacterClass;
    Ref<UIPlayerIcon> uiPlayerIcon;
    Ref<UIPlayerFrame> uiPlayerFrame;
    Ref<UIPlayerTitle> uiPlayerTitle;
    /// Of two pairs for one definition the first counts.
    std::vector<UICharacterAttributePair> uiCharacterAttributes;
    std::vector<UICharacterCurrencyPair> uiCharacterCurrencies;

    static void Describe(TypeBuilder<UICharacter>& type);

    bool NotForOwningCharacter() const { return _notForOwningCharacter; }
    /// Set it before giving the view another character.
    void SetNotForOwningCharacter(bool notForOwningCharacter);

    void UpdateOwningCharacterData();
    void RegisterOwningCharacterEvents();
    void UnregisterOwningCharacterEvents() { _followed.Stop(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void UpdateUI() override;
    void UpdateData() override;

private:
    IPlayerCharacterData* Player() const;
    CharacterTotals SumUp(const ICharacterData& character) const;
    void UpdateExp();
    void UpdatePoints();
    void UpdateCosmetics();
    void UpdateLoad(const ICharacterData& character);
    void UpdateWeapons(const ICharacterData& character, const DamageAmounts& extraDamages);
    void UpdateTotals(const CharacterTotals& totals);
    void UpdateAttributes(ICharacterData& character, const AttributeAmounts& totals);
    void UpdateCurrencies(IPlayerCharacterData& player);

    bool _notForOwningCharacter = false;
    FollowedCharacter _followed;
};

using CharacterDataEvent = Event<ICharacterData*>;
using UICharacterEvent = Event<UICharacter*>;

/// The selection of a list of characters.
class UICharacterSelectionManager : public UISelectionManagerOf<Ref<ICharacterData>, UICharacter> {};

} // namespace Orvane
