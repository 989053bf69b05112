/*
 * Fills a character sheet from one character record. UpdateData does the heavy part: it adds up
 * the totals once and hands them to the views for weapons, stats, armor and attributes. UpdateUI
 * redraws the texts, experience and cosmetics, and Update moves the remaining gauges. Unless told
 * otherwise, the sheet takes the playing character when it is enabled and again on each followed
 * event, until it is disabled. Sub-views that the layout leaves out are null and are skipped.
 */
#include "ui/character/sheet/UICharacter.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameDataHelpers.h"
#include "gamedata/GameInstance.h"
#include "gamedata/characters/Attribute.h"
#include "gamedata/characters/Currency.h"
#include "gamedata/items/ItemExtensions.h"
#include "records/caches/CharacterDataCache.h"
#include "records/rules/CharacterLayers.h"
#include "records/rules/CharacterLookups.h"
#include "records/rules/PlayerCharacterDataExtensions.h"
#include "ui/character/amounts/UIArmorAmounts.h"
#include "ui/character/amounts/UIDamageElementAmounts.h"
#include "ui/character/amounts/UIResistanceAmounts.h"
#include "ui/character/buffs/UICharacterBuffs.h"
#include "ui/character/cosmetics/UIPlayerCosmetics.h"
#include "ui/character/sheet/UICharacterAttribute.h"
#include "ui/character/sheet/UICharacterClass.h"
#include "ui/character/sheet/UICharacterCurrency.h"
#include "ui/character/stats/UICharacterStats.h"

namespace Orvane {
namespace {

// The sub-views are set through their lists' own interface, so a sheet needs nothing more of them.
template <class View, class Record>
void ShowIn(View* view, Record record) {
    // Record is deduced from the argument and picks the base class to cast to, so a record of a
    // type other than the view's own does not compile. The view's full definition is needed for
    // the cast, hence the includes of the view headers.
    if (view)
        static_cast<UISelectionEntry<Record>&>(*view).SetData(std::move(record));
}

std::string Whole(double value) {
    return Text::Number(value, "N0");
}

} // namespace

void UICharacter::Describe(TypeBuilder<UICharacter>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("formatKeyId", &UICharacter::formatKeyId);
    type.Field("formatKeyName", &UICharacter::formatKeyName);
    type.Field("formatKeyLevel", &UICharacter::formatKeyLevel);
    type.Field("formatKeyStatPoint", &UICharacter::formatKeyStatPoint);
    type.Field("formatKeySkillPoint", &UICharacter::formatKeySkillPoint);
    type.Field("formatKeyBattlePoint", &UICharacter::formatKeyBattlePoint);
    type.Field("formatKeyGold", &UICharacter::formatKeyGold);
    type.Field("formatKeyWeightLimitStats", &UICharacter::formatKeyWeightLimitStats);
    type.Field("formatKeySlotLimitStats", &UICharacter::formatKeySlotLimitStats);
    type.Field("formatKeyWeaponDamage", &UICharacter::formatKeyWeaponDamage);
    // Bound straight to the private field, so a value set this way does not pass through
    // SetNotForOwningCharacter. OnEnable reads the flag and starts to follow, or not, from there.
    type.Field("notForOwningCharacter", &UICharacter::_notForOwningCharacter);
    type.Field("showStatsWithBuffs", &UICharacter::showStatsWithBuffs);
    type.Field("showAttributeWithBuffs", &UICharacter::showAttributeWithBuffs);
    type.Field("showResistanceWithBuffs", &UICharacter::showResistanceWithBuffs);
    type.Field("showArmorWithBuffs", &UICharacter::showArmorWithBuffs);
    type.Field("showDamageWithBuffs", &UICharacter::showDamageWithBuffs);
    type.Field("uiTextId", &UICharacter::uiTextId);
    type.Field("uiTextName", &UICharacter::uiTextName);
    type.Field("uiTextLevel", &UICharacter::uiTextLevel);
    type.Field("uiTextStatPoint", &UICharacter::uiTextStatPoint);
    type.Field("uiTextSkillPoint", &UICharacter::uiTextSkillPoint);
    type.Field("uiTextBattlePoint", &UICharacter::uiTextBattlePoint);
    type.Field("uiTextGold", &UICharacter::uiTextGold);
    type.Field("uiTextWeightLimit", &UICharacter::uiTextWeightLimit);
    type.Field("uiTextSlotLimit", &UICharacter::uiTextSlotLimit);
    type.Field("uiTextWeaponDamages", &UICharacter::uiTextWeaponDamages);
    type.Field("uiGageExp", &UICharacter::uiGageExp);
    type.Field("uiGageHp", &UICharacter::uiGageHp);
    type.Field("uiGageMp", &UICharacter::uiGageMp);
    type.Field("uiGageStamina", &UICharacter::uiGageStamina);
    type.Field("uiGageFood", &UICharacter::uiGageFood);
    type.Field("uiGageWater", &UICharacter::uiGageWater);
    type.Field("uiCharacterClass", &UICharacter::uiCharacterClass);
    type.Field("uiPlayerIcon", &UICharacter::uiPlayerIcon);
    type.Field("uiPlayerFrame", &UICharacter::uiPlayerFrame);
    type.Field("uiPlayerTitle", &UICharacter::uiPlayerTitle);
    type.Field("uiRightHandDamages", &UICharacter::uiRightHandDamages);
    type.Field("uiLeftHandDamages", &UICharacter::uiLeftHandDamages);
    type.Field("uiCharacterElementalDamages", &UICharacter::uiCharacterElementalDamages);
    type.Field("uiCharacterResistances", &UICharacter::uiCharacterResistances);
    type.Field("uiCharacterArmors", &UICharacter::uiCharacterArmors);
    type.Field("uiCharacterStats", &UICharacter::uiCharacterStats);
    type.Field("uiCharacterBuffs", &UICharacter::uiCharacterBuffs);
    type.Field("uiCharacterAttributes", &UICharacter::uiCharacterAttributes);
    type.Field("uiCharacterCurrencies", &UICharacter::uiCharacterCurrencies);
}

void UICharacterAttributePair::Describe(TypeBuilder<UICharacterAttributePair>& type) {
    type.Field("attribute", &UICharacterAttributePair::attribute);
    type.Field("ui", &UICharacterAttributePair::ui);
}

void UICharacterCurrencyPair::Describe(TypeBuilder<UICharacterCurrencyPair>& type) {
    type.Field("currency", &UICharacterCurrencyPair::currency);
    type.Field("ui", &UICharacterCurrencyPair::ui);
}

// Stops following before the flag changes, so that true leaves no subscription behind and a
// repeated false starts again from none. It does not call UpdateOwningCharacterData itself, so the
// data of the view is left to the caller, to OnEnable or to the next followed event.
void UICharacter::SetNotForOwningCharacter(bool notForOwningCharacter) {
    UnregisterOwningCharacterEvents();
    _notForOwningCharacter = notForOwningCharacter;
    if (!notForOwningCharacter && GameSession::PlayingCharacterEntity())
        RegisterOwningCharacterEvents();
}

void UICharacter::UpdateOwningCharacterData() {
    // Keeps a followed event or a direct call from replacing the character that someone else gave
    // to this view.
    if (_notForOwningCharacter)
        return;
    // Without a playing character the data stays what it was; it is not cleared.
    if (IPlayerCharacterData* playing = GameSession::PlayingCharacter())
        SetData(Ref<ICharacterData>(playing));
}

void UICharacter::RegisterOwningCharacterEvents() {
    using Entity = BasePlayerCharacterEntity;
    // Every one of these events leads to the same full update, not to an update of the part that
    // changed. Health and the like need no event here because Update reads them anew each time,
    // and level, points and gold are read again by UpdateUI.
    _followed.Follow(this, &UICharacter::UpdateOwningCharacterData, &Entity::onDataIdChange,
                     &Entity::onEquipWeaponSetChange, &Entity::onSelectableWeaponSetsOperation,
                     &Entity::onAttributesOperation, &Entity::onSkillsOperation, &Entity::onSummonsOperation,
                     &Entity::onBuffsOperation, &Entity::onEquipItemsOperation, &Entity::onNonEquipItemsOperation,
                     &Entity::onCurrenciesOperation);
}

void UICharacter::OnEnable() {
    if (!_notForOwningCharacter) {
        // Comes before the base class is enabled, so that the base class already finds the playing
        // character, if there is one, in Data().
        UpdateOwningCharacterData();
        RegisterOwningCharacterEvents();
    }
    BaseUISelectionEntry::OnEnable();
}

void UICharacter::OnDisable() {
    // A disabled sheet no longer reacts to the character. Changes missed in the meantime are made
    // up for in OnEnable, which takes the playing character again.
    UnregisterOwningCharacterEvents();
    BaseUISelectionEntry::OnDisable();
}

// Null both when there is no character and when the character is not a player's, so the callers
// treat the two cases alike: points show zero and cosmetics are hidden.
IPlayerCharacterData* UICharacter::Player() const {
    return dynamic_cast<IPlayerCharacterData*>(Data().Get());
}

void UICharacter::Update() {
    BaseUISelectionEntry::Update();
    const ICharacterData* character = Data().Get();
    if (!character) {
        // The list holds pointers because a list of the gauges themselves would hold copies, and
        // the update would go to those.
        for (const UIGageValue* gage : {&uiGageHp, &uiGageMp, &uiGageStamina, &uiGageFood, &uiGageWater})
            const_cast<UIGageValue*>(gage)->Update(0, 0);
        return;
    }
    // The maxima come from the character's caches and not from SumUp, so the buff switches of this
    // sheet have no effect on the gauges.
    const CharacterDataCache& caches = GetCaches(*character);
    uiGageHp.Update(character->CurrentHp(), caches.MaxHp());
    uiGageMp.Update(character->CurrentMp(), caches.MaxMp());
    uiGageStamina.Update(character->CurrentStamina(), caches.MaxStamina());
    uiGageFood.Update(character->CurrentFood(), caches.MaxFood());
    uiGageWater.Update(character->CurrentWater(), caches.MaxWater());
}

void UICharacter::UpdateUI() {
    const ICharacterData* character = Data().Get();
    SetText(uiTextId, formatKeyId.Format(character ? character->Id() : LanguageManager::GetUnknowTitle()));
    // The title is escaped so that any markup in it appears as plain text and cannot restyle the
    // label. The fallback title is not escaped.
    SetText(uiTextName, formatKeyName.Format(character ? Engine::EscapeMarkup(character->Title())
                                                       : LanguageManager::GetUnknowTitle()));
    // Without a character the level reads 1, put through the same format as a real level.
    SetText(uiTextLevel, formatKeyLevel.Format(character ? Whole(character->Level()) : "1"));
    UpdateExp();
    UpdatePoints();
    UpdateCosmetics();
}

// Shows progress towards the next level, or a full gauge when there is no further level to reach.
void UICharacter::UpdateExp() {
    const ICharacterData* character = Data().Get();
    if (!character)
        return uiGageExp.Update(0, 0);
    const int32_t nextLevelExp = GetNextLevelExp(*character);
    const GameInstance* game = GameInstance::Singleton();
    // Gives the reference below something to bind to when there is no game instance. The table
    // then counts zero entries, so the branch that indexes it is not taken.
    const std::vector<int32_t> noTable;
    const std::vector<int32_t>& table = game ? game->ExpTree() : noTable;
    const int index = character->Level() - 2;
    // A requirement below 1 means that there is no progress to show. The gauge is then filled by
    // using one table entry as both current and maximum value: at level 10 the index is 8, so
    // table[8] is given twice. An index outside the table ends in 0 of 0.
    if (nextLevelExp >= 1)
        uiGageExp.Update(character->Exp(), nextLevelExp);
    else if (index > 0 && index < Count(table))
        uiGageExp.Update(table[index], table[index]);
    else
        uiGageExp.Update(0, 0);
}

void UICharacter::UpdatePoints() {
    const IPlayerCharacterData* player = Player();
    if (!player) {
        // These zeros are written as they are, without the format texts that a player's values go
        // through.
        for (TextWrapper* label :
             {uiTextStatPoint.Get(), uiTextSkillPoint.Get(), uiTextBattlePoint.Get(), uiTextGold.Get()})
            SetText(label, "0");
        return;
    }
    SetText(uiTextStatPoint, formatKeyStatPoint.Format(Whole(player->StatPoint())));
    SetText(uiTextSkillPoint, formatKeySkillPoint.Format(Whole(player->SkillPoint())));
    // Battle points are the one value here that comes from the caches; the others are read from
    // the player's record.
    SetText(uiTextBattlePoint, formatKeyBattlePoint.Format(Whole(GetCaches(*player).BattlePoints())));
    SetText(uiTextGold, formatKeyGold.Format(Whole(player->Gold())));
}

// Each of the three views is hidden when the character is not a player's, and it gets a data id
// only when there is a player to read it from.
void UICharacter::UpdateCosmetics() {
    const IPlayerCharacterData* player = Player();
    if (uiPlayerIcon) {
        uiPlayerIcon->SetVisible(player != nullptr);
        if (player)
            uiPlayerIcon->SetDataByDataId(player->IconDataId());
    }
    if (uiPlayerFrame) {
        uiPlayerFrame->SetVisible(player != nullptr);
        if (player)
            uiPlayerFrame->SetDataByDataId(player->FrameDataId());
    }
    if (uiPlayerTitle) {
        uiPlayerTitle->SetVisible(player != nullptr);
        if (player)
            uiPlayerTitle->SetDataByDataId(player->TitleDataId());
    }
}

// The order of the calls matters. Attributes are worked out with the skills, and resistances,
// armors and damages with both, each through a pointer into totals. An entry must therefore be
// filled before its address is passed on.
CharacterTotals UICharacter::SumUp(const ICharacterData& character) const {
    CharacterTotals totals;
    totals.skills = GetSkills(character, true);
    totals.attributes =
        GetAttributes(character, true, showAttributeWithBuffs, showAttributeWithBuffs ? &totals.skills : nullptr);
    // A null pointer leaves that contribution out. With showArmorWithBuffs off, GetArmors gets
    // neither attributes nor skills, while the damages can still count both if their own switch is
    // on.
    const auto attributesIf = [&](bool withBuffs) { return withBuffs ? &totals.attributes : nullptr; };
    const auto skillsIf = [&](bool withBuffs) { return withBuffs ? &totals.skills : nullptr; };
    totals.resistances = GetResistances(character, true, showResistanceWithBuffs, attributesIf(showResistanceWithBuffs),
                                        skillsIf(showResistanceWithBuffs));
    totals.armors =
        GetArmors(character, true, showArmorWithBuffs, attributesIf(showArmorWithBuffs), skillsIf(showArmorWithBuffs));
    totals.damages = GetIncreaseDamages(character, true, showDamageWithBuffs, attributesIf(showDamageWithBuffs),
                                        skillsIf(showDamageWithBuffs));
    // Unlike the three calls before it, this one is given the skills but no attribute totals.
    totals.stats = GetStats(character, true, showStatsWithBuffs, skillsIf(showStatsWithBuffs));
    // Has to run last: the assignments above would overwrite whatever it adds to totals. It also
    // means that the attributes passed on above do not yet contain what it adds.
    GetEquipmentSetBonus(character, totals, true);
    return totals;
}

void UICharacter::UpdateData() {
    ICharacterData* character = Data().Get();
    if (!character) {
        // A sheet of no one shows nothing that needs a character.
        SetText(uiTextWeightLimit, formatKeyWeightLimitStats.Format("0", "0"));
        SetText(uiTextSlotLimit, formatKeySlotLimitStats.Format("0", "0"));
        SetText(uiTextWeaponDamages, "");
        if (uiRightHandDamages)
            uiRightHandDamages->Hide();
        if (uiLeftHandDamages)
            uiLeftHandDamages->Hide();
        if (uiCharacterBuffs)
            uiCharacterBuffs->UpdateData(nullptr);
        // The null needs its type. A bare nullptr would make ShowIn look for an entry of nullptr_t
        // instead of BaseCharacter*.
        ShowIn(uiCharacterClass.Get(), static_cast<BaseCharacter*>(nullptr));
        return;
    }
    // Summed up once for all that follows, so the weapon lines, the damage view and the attributes
    // agree with each other, including any set bonus.
    const CharacterTotals totals = SumUp(*character);
    UpdateLoad(*character);
    UpdateWeapons(*character, totals.damages);
    UpdateTotals(totals);
    UpdateAttributes(*character, totals.attributes);
    if (IPlayerCharacterData* player = Player())
        UpdateCurrencies(*player);
    if (uiCharacterBuffs)
        uiCharacterBuffs->UpdateData(character);
    ShowIn(uiCharacterClass.Get(), GetDatabase(*character));
}

// Weight and slots are taken from the caches and not from the totals, so the buff switches of the
// sheet do not change the limits shown here.
void UICharacter::UpdateLoad(const ICharacterData& character) {
    const CharacterDataCache& caches = GetCaches(character);
    SetText(uiTextWeightLimit, formatKeyWeightLimitStats.Format(Text::Number(caches.TotalItemWeight(), "N2"),
                                                                Text::Number(caches.LimitItemWeight(), "N2")));
    SetText(uiTextSlotLimit,
            formatKeySlotLimitStats.Format(Whole(caches.TotalItemSlot()), Whole(caches.LimitItemSlot())));
}

// Writes one line of text for each hand that holds a weapon and fills the damage view of that
// hand. The extra damages are those of the whole character, from SumUp.
void UICharacter::UpdateWeapons(const ICharacterData& character, const DamageAmounts& extraDamages) {
    const EquipWeaponsPtr weapons = character.GetEquipWeapons();
    std::string text;
    const auto handDamages = [&](const CharacterItemPtr& hand) -> std::optional<DamageAmounts> {
        // An empty hand and an item that is no weapon both give no value at all. That differs from
        // a weapon with an empty list of damages, which would still get its line and its view.
        if (!hand || !hand->GetWeaponItem())
            return std::nullopt;
        // Works on a copy, so the left hand does not start with what the right hand's weapon
        // added. With two weapons, the extra damages count in both lines.
        DamageAmounts damages = extraDamages;
        GameDataHelpers::CombineDamages(damages, hand->GetDamageAmount(character));
        return damages;
    };
    const auto addLine = [&](MinMaxFloat damage) {
        // The break goes in front of every line but the first, so one weapon gives a single line
        // and two give two, with no empty line at either end.
        if (!text.empty())
            text += '\n';
        text += formatKeyWeaponDamage.Format(Whole(damage.min), Whole(damage.max));
    };
    const auto right = handDamages(weapons ? weapons->rightHand : nullptr);
    const auto left = handDamages(weapons ? weapons->leftHand : nullptr);
    if (right)
        addLine(GameDataHelpers::GetSumDamages(*right));
    if (left)
        addLine(GameDataHelpers::GetSumDamages(*left));
    // Only when neither hand holds a weapon does the default weapon supply the line. It appears in
    // the text alone: right and left stay empty, so the views of both hands are hidden below.
    // Without a game instance or a default weapon the text is empty.
    if (!right && !left) {
        const GameInstance* game = GameInstance::Singleton();
        if (const IWeaponItem* fists = game ? game->DefaultWeaponItem() : nullptr)
            addLine(ItemExtensions::GetDamageAmount(fists, 1, 1, &character).second);
    }
    SetText(uiTextWeaponDamages, text);
    // Pairs each view with the address of its result, which saves copying the amounts into the
    // list. So *damages is the optional value and **damages the amounts inside it.
    for (const auto& [view, damages] :
         {std::pair{uiRightHandDamages.Get(), &right}, {uiLeftHandDamages.Get(), &left}}) {
        if (!view)
            continue;
        view->isBonus = false;
        if (*damages) {
            view->Show();
            ShowIn(view, **damages);
        } else {
            view->Hide();
        }
    }
}

// In each block the display options are set before the data, so that a redraw caused by the new
// data already uses them. The amounts are totals, hence isBonus is false throughout.
void UICharacter::UpdateTotals(const CharacterTotals& totals) {
    if (uiCharacterStats) {
        uiCharacterStats->displayType = UICharacterStats::DisplayType::Simple;
        uiCharacterStats->isBonus = false;
        ShowIn(uiCharacterStats.Get(), totals.stats);
    }
    if (uiCharacterResistances) {
        uiCharacterResistances->isBonus = false;
        ShowIn(uiCharacterResistances.Get(), totals.resistances);
    }
    if (uiCharacterElementalDamages) {
        uiCharacterElementalDamages->isBonus = false;
        ShowIn(uiCharacterElementalDamages.Get(), totals.damages);
    }
    if (uiCharacterArmors) {
        uiCharacterArmors->isBonus = false;
        ShowIn(uiCharacterArmors.Get(), totals.armors);
    }
}

void UICharacter::UpdateAttributes(ICharacterData& character, const AttributeAmounts& totals) {
    OrderedSet<Attribute*> shown;
    for (const UICharacterAttributePair& pair : uiCharacterAttributes) {
        // The order of the tests matters: the attribute is marked as shown only if the pair has a
        // view, so a pair without one does not block a later pair for the same attribute. Of two
        // complete pairs, the second is skipped.
        if (!pair.attribute || !pair.ui || !shown.insert(pair.attribute).second)
            continue;
        const int index = IndexOfAttribute(character, pair.attribute->DataId());
        // A character without an entry for the attribute gets a temporary one with 0 points, which
        // is not added to its list. The total can still be higher: with 0 own points and a total
        // of 5, the view shows 5 but checks a possible increase against 0.
        CharacterAttributePtr entry =
            index >= 0 ? character.Attributes()[index] : CharacterAttribute::Create(*pair.attribute, 0);
        pair.ui->Setup(UICharacterAttributeData(entry, ValueOr(totals, pair.attribute)), &character, index);
        pair.ui->Show();
    }
}

void UICharacter::UpdateCurrencies(IPlayerCharacterData& player) {
    // Works like the set in UpdateAttributes: the first pair that has both a currency and a view
    // takes the currency.
    OrderedSet<Currency*> shown;
    for (const UICharacterCurrencyPair& pair : uiCharacterCurrencies) {
        if (!pair.currency || !pair.ui || !shown.insert(pair.currency).second)
            continue;
        // A negative index means that the player has no entry. The view is then still shown, from
        // a new entry of 0 that stays out of the player's list, and it receives the negative index
        // as well.
        const int index = IndexOfCurrency(player, pair.currency->DataId());
        CharacterCurrencyPtr entry =
            index >= 0 ? player.Currencies()[index] : CharacterCurrency::Create(*pair.currency, 0);
        pair.ui->Setup(UICharacterCurrencyData(entry), &player, index);
        pair.ui->Show();
    }
}

} // namespace Orvane
