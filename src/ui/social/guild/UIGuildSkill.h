#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "ui/character/buffs/UIBuff.h"
#include "ui/shell/lists/UISelectionManager.h"
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

class GuildSkill;

/// A guild skill at the level to show.
struct UIGuildSkillData {
    GuildSkill* guildSkill = nullptr;
    int32_t targetLevel = 0;

    bool operator==(const UIGuildSkillData&) const = default;
};

/// One guild skill at one level: what it gives, its cooldown, and the buttons to raise and use it.
class UIGuildSkill : public UISelectionEntry<UIGuildSkillData> {
public:
    UILocaleKeySetting formatKeyTitle = UIFormatKeys::UI_FORMAT_SIMPLE;
    UILocaleKeySetting formatKeyDescription = UIFormatKeys::UI_FORMAT_SIMPLE;
    UILocaleKeySetting formatKeyLevel = UIFormatKeys::UI_FORMAT_LEVEL;
    UILocaleKeySetting formatKeyCoolDownDuration = UIFormatKeys::UI_FORMAT_SKILL_COOLDOWN_DURATION;
    UILocaleKeySetting formatKeyCoolDownRemainsDuration = UIFormatKeys::UI_FORMAT_SIMPLE;
    UILocaleKeySetting formatKeySkillType = UIFormatKeys::UI_FORMAT_SKILL_TYPE;
    Ref<TextWrapper> uiTextTitle;
    Ref<TextWrapper> uiTextDescription;
    Ref<TextWrapper> uiTextLevel;
    Ref<Picture> imageIcon;
    Ref<TextWrapper> uiTextSkillType;
    Ref<TextWrapper> uiTextCoolDownDuration;
    Ref<TextWrapper> uiTextCoolDownRemainsDuration;
    Ref<Picture> imageCoolDownGage;
    std::vector<Ref<SceneObject>> countDownObjects;
    std::vector<Ref<SceneObject>> noCountDownObjects;
    Ref<TextWrapper> uiTextIncreaseMaxMember;
    Ref<TextWrapper> uiTextIncreaseExpGainPercentage;
    Ref<TextWrapper> uiTextIncreaseGoldGainPercentage;
    Ref<TextWrapper> uiTextIncreaseShareExpGainPercentage;
    Ref<TextWrapper> uiTextIncreaseShareGoldGainPercentage;
    Ref<TextWrapper> uiTextDecreaseExpLostPercentage;
    /// The buff of an active skill at the level shown.
    Ref<UIBuff> uiSkillBuff;
    Ref<UIGuildSkill> uiNextLevelSkill;
    Event<> onSetLevelZeroData;
    Event<> onSetNonLevelZeroData;
    Event<> onAbleToLevelUp;
    Event<> onUnableToLevelUp;
    Event<> onAbleToUse;
    Event<> onUnableToUse;

    static void Describe(TypeBuilder<UIGuildSkill>& type);

    GuildSkill* GetGuildSkill() const { return Data().guildSkill; }
    int32_t Level() const { return Data().targetLevel; }
    float CoolDownRemainsDuration() const { return _coolDownRemainsDuration; }

    void OnClickAdd();
    void OnClickUse();

protected:
    void OnDisable() override;
    void Update() override;
    void UpdateUI() override;
    void UpdateData() override;

private:
    /// The playing character's cooldown of this skill, if it has one.
    std::optional<float> UsageCoolDown() const;

    float _coolDownRemainsDuration = 0;
    std::optional<bool> _dirtyIsCountDown;
};

/// Keeps the selection of the guild's skills.
class UIGuildSkillSelectionManager : public UISelectionManagerOf<UIGuildSkillData, UIGuildSkill> {};

using GuildSkillEvent = Event<const UIGuildSkillData&>;
using UIGuildSkillEvent = Event<UIGuildSkill*>;

} // namespace Orvane
