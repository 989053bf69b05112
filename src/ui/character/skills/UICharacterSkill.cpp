/*
 * Shows a skill at a chosen level: its texts, costs, requirement, creations, damages and buffs,
 * along with a running cooldown. New data goes through UpdateData, which redraws every part and
 * passes the data on to clones and to the view of the next level. Update moves the countdown on
 * between those redraws, while UpdateUI picks up a newly reported cooldown and tells listeners
 * whether the skill can be levelled up. The shown level and the level in the skill's record are
 * separate values: most figures use the first, the level-up check uses the second.
 */
#include "ui/character/skills/UICharacterSkill.h"

#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/skills/BaseSkill.h"
#include "network/actions/ClientCharacterActions.h"
#include "network/handlers/IClientCharacterHandlers.h"
#include "records/rules/CharacterLookups.h"
#include "ui/character/amounts/UIDamageElementAmount.h"
#include "ui/character/amounts/UIDamageElementAmounts.h"
#include "ui/character/amounts/UIDamageElementInflictions.h"
#include "ui/character/buffs/UIBuff.h"
#include "ui/character/crafting/UIItemCraft.h"
#include "ui/character/skills/UISkillRequirement.h"
#include "world/features/VehicleEntity.h"

namespace Orvane {

using AmountTexts::Whole;

void UICharacterSkill::Describe(TypeBuilder<UICharacterSkill>& type) {
    type.Base<BaseUISelectionEntry>();
    DescribeDefinition(type);
    type.Field("formatKeyLevel", &UICharacterSkill::formatKeyLevel);
    type.Field("formatKeyAvailableWeapons", &UICharacterSkill::formatKeyAvailableWeapons);
    type.Field("formatKeyAvailableArmors", &UICharacterSkill::formatKeyAvailableArmors);
    type.Field("formatKeyAvailableVehicles", &UICharacterSkill::formatKeyAvailableVehicles);
    type.Field("formatKeyConsumeHp", &UICharacterSkill::formatKeyConsumeHp);
    type.Field("formatKeyConsumeMp", &UICharacterSkill::formatKeyConsumeMp);
    type.Field("formatKeyConsumeStamina", &UICharacterSkill::formatKeyConsumeStamina);
    type.Field("formatKeyCoolDownDuration", &UICharacterSkill::formatKeyCoolDownDuration);
    type.Field("formatKeyCoolDownRemainsDuration", &UICharacterSkill::formatKeyCoolDownRemainsDuration);
    type.Field("formatKeySummon", &UICharacterSkill::formatKeySummon);
    type.Field("formatKeyMount", &UICharacterSkill::formatKeyMount);
    type.Field("formatKeySkillType", &UICharacterSkill::formatKeySkillType);
    type.Field("uiTextLevel", &UICharacterSkill::uiTextLevel);
    type.Field("uiTextSkillType", &UICharacterSkill::uiTextSkillType);
    type.Field("uiTextAvailableWeapons", &UICharacterSkill::uiTextAvailableWeapons);
    type.Field("uiTextAvailableArmors", &UICharacterSkill::uiTextAvailableArmors);
    type.Field("uiTextAvailableVehicles", &UICharacterSkill::uiTextAvailableVehicles);
    type.Field("uiTextConsumeHp", &UICharacterSkill::uiTextConsumeHp);
    type.Field("uiTextConsumeMp", &UICharacterSkill::uiTextConsumeMp);
    type.Field("uiTextConsumeStamina", &UICharacterSkill::uiTextConsumeStamina);
    type.Field("uiTextCoolDownDuration", &UICharacterSkill::uiTextCoolDownDuration);
    type.Field("uiTextCoolDownRemainsDuration", &UICharacterSkill::uiTextCoolDownRemainsDuration);
    type.Field("uiTextSummon", &UICharacterSkill::uiTextSummon);
    type.Field("uiTextMount", &UICharacterSkill::uiTextMount);
    type.Field("imageCoolDownGage", &UICharacterSkill::imageCoolDownGage);
    type.Field("countDownObjects", &UICharacterSkill::countDownObjects);
    type.Field("noCountDownObjects", &UICharacterSkill::noCountDownObjects);
    type.Field("uiRequirement", &UICharacterSkill::uiRequirement);
    type.Field("uiCraftItem", &UICharacterSkill::uiCraftItem);
    type.Field("uiDamageAmount", &UICharacterSkill::uiDamageAmount);
    type.Field("uiDamageInflictions", &UICharacterSkill::uiDamageInflictions);
    type.Field("uiAdditionalDamageAmounts", &UICharacterSkill::uiAdditionalDamageAmounts);
    type.Field("uiSkillBuff", &UICharacterSkill::uiSkillBuff);
    type.Field("uiSkillDebuff", &UICharacterSkill::uiSkillDebuff);
    type.Field("clones", &UICharacterSkill::clones);
    type.Field("uiNextLevelSkill", &UICharacterSkill::uiNextLevelSkill);
    type.Field("onSetLevelZeroData", &UICharacterSkill::onSetLevelZeroData);
    type.Field("onSetNonLevelZeroData", &UICharacterSkill::onSetNonLevelZeroData);
    type.Field("onAbleToLevelUp", &UICharacterSkill::onAbleToLevelUp);
    type.Field("onUnableToLevelUp", &UICharacterSkill::onUnableToLevelUp);
    type.Operation("OnClickAdd", &UICharacterSkill::OnClickAdd);
}

void UICharacterSkill::OnClickAdd() {
    const BaseSkill* skill = GetSkill();
    // Without a skill or a character handler the click does nothing.
    if (!skill || !GameInstance::ClientCharacterHandlers)
        return;
    // Only the skill's id is sent, and no level is changed here. The reply goes to
    // ResponseIncreaseSkillLevel.
    GameInstance::ClientCharacterHandlers->RequestIncreaseSkillLevel(
        {.dataId = skill->DataId()}, ClientCharacterActions::ResponseIncreaseSkillLevel);
}

// Looks up the character's usage record for this skill and returns its remaining time. An empty
// result means that there is no character, skill or record, and callers then leave the countdown
// alone. That differs from a record holding 0, which is passed on as a value.
std::optional<float> UICharacterSkill::ReportedCoolDown() const {
    const ICharacterData* character = Character();
    const BaseSkill* skill = GetSkill();
    if (!character || !skill)
        return std::nullopt;
    const int index = IndexOfSkillUsage(*character, skill->DataId(), SkillUsageType::Skill);
    if (index < 0)
        return std::nullopt;
    return character->SkillUsages()[index]->coolDownRemainsDuration;
}

void UICharacterSkill::OnDisable() {
    UIDataForCharacter::OnDisable();
    // Drops the remaining time when the view is disabled, so that an old countdown isn't resumed
    // later. UpdateUI takes the reported time again once the countdown is idle.
    _coolDown.Set(0);
}

void UICharacterSkill::Update() {
    UIDataForCharacter::Update();
    // The tick comes before the texts and the gauge, so that they show the remaining time of this
    // update and not of the previous one.
    _coolDown.Tick();
    const BaseSkill* skill = GetSkill();
    const bool isActive = skill && skill->IsActive();
    // The duration is that of the shown level, so a preview of another level can show a different
    // total from the learned one.
    const float duration = skill ? skill->GetCoolDownDuration(Level()) : 0;
    // The text is formatted even when the label ends up hidden, so the values passed must be valid
    // without a skill; the duration is 0 then.
    ShowText(uiTextCoolDownDuration, duration > 0 && isActive, formatKeyCoolDownDuration.Format(Whole(duration)));
    ShowText(uiTextCoolDownRemainsDuration, isActive && _coolDown.IsRunning(),
             formatKeyCoolDownRemainsDuration.Format(Whole(_coolDown.Remaining())));
    _coolDown.ShowOn(imageCoolDownGage, duration);
    // The objects are switched only when the running state changes, not at each update. The flag
    // starts as false, so nothing is touched before the first countdown. If OnDisable clears a
    // running countdown, the flag is still true, and the next update sees the difference and
    // switches the objects back.
    if (_coolDown.IsRunning() != _dirtyIsCountDown) {
        _dirtyIsCountDown = _coolDown.IsRunning();
        SetActive(countDownObjects, _dirtyIsCountDown);
        SetActive(noCountDownObjects, !_dirtyIsCountDown);
    }
}

void UICharacterSkill::UpdateUI() {
    // A running countdown is left to tick by itself. The record is read only while it is idle,
    // which is how a newly started cooldown gets noticed here.
    if (!_coolDown.IsRunning()) {
        if (const auto reported = ReportedCoolDown())
            _coolDown.Set(*reported);
    }
    if (CanLevelUp())
        onAbleToLevelUp.Raise();
    else
        onUnableToLevelUp.Raise();
}

// Answers for the viewed character if it is a player character, and otherwise for the playing
// character. This also covers a view without a character, since a dynamic_cast of null gives null.
bool UICharacterSkill::CanLevelUp() const {
    const BaseSkill* skill = GetSkill();
    auto* player = dynamic_cast<IPlayerCharacterData*>(Character());
    if (!player)
        player = GameSession::PlayingCharacter();
    if (!player || !skill)
        return false;
    UITextKeys message = UITextKeys::NONE;
    // Passes the level from the record, not the shown one, so bonus or preview levels don't count.
    // With a record at 3 and a shown level of 5, the check is made for 3. Without a record it is
    // made for 0. The message is required by the call but isn't used here.
    return skill->CanLevelUp(player, GetCharacterSkill() ? GetCharacterSkill()->level : 0, message, true, true);
}

void UICharacterSkill::UpdateData() {
    // New data can arrive in the middle of a countdown, so the reported time goes through Correct
    // here, whereas UpdateUI uses Set on an idle countdown.
    if (const auto reported = ReportedCoolDown())
        _coolDown.Correct(*reported);
    // Raised at each data update, not only when the level crosses 1, so listeners must cope with
    // repeated calls.
    if (Level() < 1)
        onSetLevelZeroData.Raise();
    else
        onSetNonLevelZeroData.Raise();
    UpdateTexts();
    UpdateCosts();
    UpdateCreations();
    UpdateDamages();
    UpdateBuffs();
    UpdateOtherViews();
}

void UICharacterSkill::UpdateTexts() {
    const BaseSkill* skill = GetSkill();
    ShowDefinition(skill);
    SetText(uiTextLevel, formatKeyLevel.Format(Whole(Level())));
    SetText(uiTextSkillType, formatKeySkillType.Format(skill ? skill->TypeTitle() : LanguageManager::GetUnknowTitle()));
    // An empty text hides the label, so a skill that names no weapons, armors or vehicles shows no
    // bare format. A missing skill is treated the same way.
    const auto showUsable = [](TextWrapper* label, const UILocaleKeySetting& format, const std::string& text) {
        ShowText(label, !text.empty(), format.Format(text));
    };
    showUsable(uiTextAvailableWeapons, formatKeyAvailableWeapons, skill ? skill->AvailableWeaponsText() : "");
    showUsable(uiTextAvailableArmors, formatKeyAvailableArmors, skill ? skill->AvailableArmorsText() : "");
    showUsable(uiTextAvailableVehicles, formatKeyAvailableVehicles, skill ? skill->AvailableVehiclesText() : "");
}

void UICharacterSkill::UpdateCosts() {
    const BaseSkill* skill = GetSkill();
    const ICharacterData* character = Character();
    // Costs need a skill, a character and a level of at least 1. The lambda below dereferences the
    // first two only when this holds.
    const bool hasCost = skill && character && Level() >= 1;
    // Takes the cost getter as a member pointer, so the three costs share one rule: 0 hides the
    // label. For example, a skill costing 0 HP and 20 MP shows only the MP label.
    const auto show = [&](TextWrapper* label, const UILocaleKeySetting& format, auto cost) {
        const int32_t amount = hasCost ? (skill->*cost)(Level(), *character) : 0;
        ShowText(label, amount != 0, format.Format(Whole(amount)));
    };
    show(uiTextConsumeHp, formatKeyConsumeHp, &BaseSkill::GetTotalConsumeHp);
    show(uiTextConsumeMp, formatKeyConsumeMp, &BaseSkill::GetTotalConsumeMp);
    show(uiTextConsumeStamina, formatKeyConsumeStamina, &BaseSkill::GetTotalConsumeStamina);

    if (!uiRequirement)
        return;
    // The order of the tests matters, because HasRequirement dereferences the skill without a
    // check of its own.
    const bool showsRequirement = skill && Level() >= 1 && HasRequirement();
    uiRequirement->SetVisible(showsRequirement);
    if (showsRequirement)
        uiRequirement->SetData(UICharacterSkillData(GetCharacterSkill(), Level()));
}

// Requires a skill to be set; UpdateCosts tests that before calling. One condition is enough: with
// no level, point, gold or skill demand, a single required item still makes this true.
bool UICharacterSkill::HasRequirement() const {
    // This asks about the row after the shown level, as the view of the requirement does not.
    const BaseSkill& skill = *GetSkill();
    const int row = Level();
    return skill.IsDisallowToLevelUp(row) || skill.GetRequireCharacterLevel(row) >= 1 ||
           skill.GetRequireCharacterSkillPoint(row) > 0 || skill.GetRequireCharacterGold(row) >= 1 ||
           !skill.GetRequireAttributeAmounts(row).empty() || !skill.GetRequireSkillLevels(row).empty() ||
           !skill.GetRequireCurrencyAmounts(row).empty() || !skill.GetRequireItemAmounts(row).empty();
}

void UICharacterSkill::UpdateCreations() {
    const BaseSkill* skill = GetSkill();
    const bool isActive = skill && skill->IsActive();
    // Stays null for a skill that isn't active, so the summon data of a passive skill is never
    // read.
    const SkillSummon* summon = isActive ? &skill->Summon() : nullptr;
    const bool hasSummon = summon && summon->monsterEntity;
    // The arguments are evaluated even when the label gets hidden, so the entity may be
    // dereferenced only behind the conditional. The counts and the duration are those of the shown
    // level.
    ShowText(uiTextSummon, hasSummon,
             hasSummon ? formatKeySummon.Format(summon->monsterEntity->Title(), summon->level.GetAmount(Level()),
                                                summon->amountEachTime.GetAmount(Level()),
                                                summon->maxStack.GetAmount(Level()),
                                                Text::Number(summon->duration.GetAmount(Level())))
                       : std::string());
    const SkillMount* mount = isActive ? &skill->Mount() : nullptr;
    const bool hasMount = mount && mount->mountEntity;
    ShowText(uiTextMount, hasMount, hasMount ? formatKeyMount.Format(mount->mountEntity->Title()) : std::string());
    if (uiCraftItem) {
        // Crafting is tested apart from IsActive, unlike the summon and the mount above.
        const bool isCraft = skill && skill->IsCraftItem();
        uiCraftItem->SetVisible(isCraft);
        if (isCraft)
            uiCraftItem->Setup(CrafterType::Character, nullptr, skill->GetItemCraft());
    }
}

void UICharacterSkill::UpdateDamages() {
    const BaseSkill* skill = GetSkill();
    const ICharacterData* character = Character();
    // The getters below take the character by reference, so an attack skill without a character is
    // handled like one that doesn't attack.
    const bool isAttack = skill && character && skill->IsAttack();
    if (uiDamageAmount) {
        uiDamageAmount->SetVisible(isAttack);
        // Data is set only for an attack. Otherwise the hidden view keeps what it held before.
        if (isAttack) {
            const auto [element, amount] = skill->GetBaseAttackDamageAmount(*character, Level(), false);
            uiDamageAmount->SetData(UIDamageElementAmountData{element, amount});
        }
    }
    if (uiDamageInflictions) {
        // For a skill that doesn't attack, an empty collection is handed over, so amounts of the
        // previously shown skill don't remain.
        ElementAmounts inflictions =
            isAttack ? skill->GetAttackWeaponDamageInflictions(*character, Level()) : ElementAmounts{};
        uiDamageInflictions->ShowAny(std::move(inflictions));
    }
    if (uiAdditionalDamageAmounts) {
        DamageAmounts additional =
            isAttack ? skill->GetAttackAdditionalDamageAmounts(*character, Level()) : DamageAmounts{};
        // Set before ShowAny, so that the amounts are drawn with this setting.
        uiAdditionalDamageAmounts->isBonus = false;
        uiAdditionalDamageAmounts->ShowAny(std::move(additional));
    }
}

void UICharacterSkill::UpdateBuffs() {
    const BaseSkill* skill = GetSkill();
    // Shows or hides one buff view. Data is set only when the buff applies, and it carries the
    // shown level.
    const auto show = [&](UIBuff* view, bool applies, const Buff& buff) {
        if (!view)
            return;
        view->SetVisible(applies);
        if (applies)
            view->SetData(UIBuffData(buff, Level()));
    };
    // Buff::Empty merely fills the parameter when there is no skill. The condition is false in
    // that case, so it is never displayed.
    show(uiSkillBuff, skill && skill->IsBuff(), skill ? skill->GetBuff() : Buff::Empty);
    show(uiSkillDebuff, skill && skill->IsDebuff(), skill ? skill->Debuff() : Buff::Empty);
}

void UICharacterSkill::UpdateOtherViews() {
    for (UICharacterSkill* clone : clones) {
        // A view listed among its own clones is skipped, as setting its data from here would start
        // the same update again. Only this direct case is caught.
        if (clone && clone != this)
            clone->SetData(Data());
    }
    // The same guard for the preview: a view can't be its own next level, since it would replace
    // its data with a higher level while drawing.
    if (!uiNextLevelSkill || uiNextLevelSkill.Get() == this)
        return;
    const BaseSkill* skill = GetSkill();
    // With a last level of 5, a view at 4 previews 5, and a view at 5 tests 6 <= 5 and hides the
    // preview.
    const bool hasNext = skill && Level() + 1 <= skill->maxLevel;
    uiNextLevelSkill->SetVisible(hasNext);
    // The record stays the same and only the shown level rises, so the preview still knows the
    // learned level. It also gets the character and index, which the clones aren't given here.
    if (hasNext)
        uiNextLevelSkill->Setup(UICharacterSkillData(GetCharacterSkill(), Level() + 1), Character(), IndexOfData());
}

} // namespace Orvane
