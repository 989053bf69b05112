/*
 * Declares the view of a single skill, whose data pairs a skill record with the level to show.
 * Labels, images and nested views are assigned through the fields listed in Describe, and the
 * figures in them are worked out for the shown level. The view keeps a countdown of its own, which
 * it aligns with the character's usage records. It reports level state through events, and a click
 * only sends a request.
 */
#pragma once

#include "ui/character/DefinitionDisplay.h"
#include "ui/character/ShownCountdown.h"
#include "ui/character/UIDataForCharacter.h"
#include "ui/character/skills/UICharacterSkillData.h"
#include "ui/shell/lists/UISelectionManager.h"

namespace Orvane {

class UIBuff;
class UIDamageElementAmount;
class UIDamageElementAmounts;
class UIDamageElementInflictions;
class UIItemCraft;
class UISkillRequirement;

/// Shows one skill at one level, with its cooldown, and asks for the next level.
class UICharacterSkill : public UIDataForCharacter<UICharacterSkillData>, public DefinitionDisplay {
public:
    UILocaleKeySetting formatKeyLevel = UIFormatKeys::UI_FORMAT_LEVEL;
    UILocaleKeySetting formatKeyAvailableWeapons = UIFormatKeys::UI_FORMAT_AVAILABLE_WEAPONS;
    UILocaleKeySetting formatKeyAvailableArmors = UIFormatKeys::UI_FORMAT_AVAILABLE_WEAPONS;
    UILocaleKeySetting formatKeyAvailableVehicles = UIFormatKeys::UI_FORMAT_AVAILABLE_WEAPONS;
    UILocaleKeySetting formatKeyConsumeHp = UIFormatKeys::UI_FORMAT_CONSUME_HP;
    UILocaleKeySetting formatKeyConsumeMp = UIFormatKeys::UI_FORMAT_CONSUME_MP;
    UILocaleKeySetting formatKeyConsumeStamina = UIFormatKeys::UI_FORMAT_CONSUME_STAMINA;
    UILocaleKeySetting formatKeyCoolDownDuration = UIFormatKeys::UI_FORMAT_SKILL_COOLDOWN_DURATION;
    UILocaleKeySetting formatKeyCoolDownRemainsDuration = UIFormatKeys::UI_FORMAT_SIMPLE;
    UILocaleKeySetting formatKeySummon = UIFormatKeys::UI_FORMAT_SKILL_SUMMON;
    UILocaleKeySetting formatKeyMount = UIFormatKeys::UI_FORMAT_SKILL_MOUNT;
    UILocaleKeySetting formatKeySkillType = UIFormatKeys::UI_FORMAT_SKILL_TYPE;

    Ref<TextWrapper> uiTextLevel;
    Ref<TextWrapper> uiTextSkillType;
    Ref<TextWrapper> uiTextAvailableWeapons;
    Ref<TextWrapper> uiTextAvailableArmors;
    Ref<TextWrapper> uiTextAvailableVehicles;
    Ref<TextWrapper> uiTextConsumeHp;
    Ref<TextWrapper> uiTextConsumeMp;
    Ref<TextWrapper> uiTextConsumeStamina;
    Ref<TextWrapper> uiTextCoolDownDuration;
    Ref<TextWrapper> uiTextCoolDownRemainsDuration;
    Ref<TextWrapper> uiTextSummon;
    Ref<TextWrapper> uiTextMount;
    Ref<Picture> imageCoolDownGage;
    // Shown while the countdown runs, and hidden when it stops. The list below is switched the
    // opposite way.
    std::vector<Ref<SceneObject>> countDownObjects;
    std::vector<Ref<SceneObject>> noCountDownObjects;

    // This view and the ones after it are optional: each is tested for null before use, and hidden
    // or given empty data when the skill has nothing for it.
    Ref<UISkillRequirement> uiRequirement;
    Ref<UIItemCraft> uiCraftItem;
    Ref<UIDamageElementAmount> uiDamageAmount;
    Ref<UIDamageElementInflictions> uiDamageInflictions;
    Ref<UIDamageElementAmounts> uiAdditionalDamageAmounts;
    Ref<UIBuff> uiSkillBuff;
    Ref<UIBuff> uiSkillDebuff;
    /// These are given the same data.
    std::vector<Ref<UICharacterSkill>> clones;
    /// Hidden at the skill's last level.
    Ref<UICharacterSkill> uiNextLevelSkill;

    // Raised when the data is updated with a shown level below 1; the event after it is raised for
    // 1 and above.
    Event<> onSetLevelZeroData;
    Event<> onSetNonLevelZeroData;
    /// One of these two is raised at each periodic redraw.
    Event<> onAbleToLevelUp;
    Event<> onUnableToLevelUp;

    static void Describe(TypeBuilder<UICharacterSkill>& type);

    const CharacterSkillPtr& GetCharacterSkill() const { return Data().characterSkill; }
    // The level to draw, which may differ from the level held in GetCharacterSkill().
    int32_t Level() const { return Data().targetLevel; }
    // May be null, so callers must test it before use.
    BaseSkill* GetSkill() const { return Data().GetSkill(); }

    /// The server decides whether the level may be learned.
    void OnClickAdd();

protected:
    void OnDisable() override;
    void Update() override;
    void UpdateUI() override;
    void UpdateData() override;

private:
    // Empty when no usage is recorded, which is not the same as a reported 0.
    std::optional<float> ReportedCoolDown() const;
    bool CanLevelUp() const;
    // Must be called only while GetSkill() is not null.
    bool HasRequirement() const;
    void UpdateTexts();
    void UpdateCosts();
    void UpdateCreations();
    void UpdateDamages();
    void UpdateBuffs();
    // Passes data on to other views of this same class, so it has to avoid feeding this view
    // itself.
    void UpdateOtherViews();

    // Kept locally so that the time can run down between two reports from the character.
    ShownCountdown _coolDown;
    // The running state last applied to the count-down objects. Update compares against it to
    // switch them only on a change.
    bool _dirtyIsCountDown = false;
};

using CharacterSkillEvent = Event<const UICharacterSkillData&>;
using UICharacterSkillEvent = Event<UICharacterSkill*>;

/// The selection of a list of skills.
class UICharacterSkillSelectionManager : public UISelectionManagerOf<UICharacterSkillData, UICharacterSkill> {};

} // namespace Orvane
