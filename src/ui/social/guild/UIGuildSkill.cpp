/*
 * Fills the widgets of a guild skill entry, sends its level-up and use requests, and runs its
 * cooldown display. UpdateData draws what follows from the skill and level, UpdateUI decides
 * whether the skill can be raised or used, and Update counts the remaining cooldown down frame by
 * frame. The three share _coolDownRemainsDuration, which is seeded from the playing character's
 * usage record and then runs locally between corrections. Data without a skill is allowed, so each
 * method tests the pointer before using it.
 */
#include "ui/social/guild/UIGuildSkill.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/skills/GuildSkill.h"
#include "network/actions/ClientGuildActions.h"
#include "network/handlers/IClientGuildHandlers.h"
#include "network/social/GuildData.h"
#include "records/rules/CharacterLookups.h"
#include "ui/social/Requests.h"

namespace Orvane {

// The cooldown left and the last countdown state are not described here, since they are run-time
// state that OnDisable, Update, UpdateUI and UpdateData maintain.
void UIGuildSkill::Describe(TypeBuilder<UIGuildSkill>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("formatKeyTitle", &UIGuildSkill::formatKeyTitle);
    type.Field("formatKeyDescription", &UIGuildSkill::formatKeyDescription);
    type.Field("formatKeyLevel", &UIGuildSkill::formatKeyLevel);
    type.Field("formatKeyCoolDownDuration", &UIGuildSkill::formatKeyCoolDownDuration);
    type.Field("formatKeyCoolDownRemainsDuration", &UIGuildSkill::formatKeyCoolDownRemainsDuration);
    type.Field("formatKeySkillType", &UIGuildSkill::formatKeySkillType);
    type.Field("uiTextTitle", &UIGuildSkill::uiTextTitle);
    type.Field("uiTextDescription", &UIGuildSkill::uiTextDescription);
    type.Field("uiTextLevel", &UIGuildSkill::uiTextLevel);
    type.Field("imageIcon", &UIGuildSkill::imageIcon);
    type.Field("uiTextSkillType", &UIGuildSkill::uiTextSkillType);
    type.Field("uiTextCoolDownDuration", &UIGuildSkill::uiTextCoolDownDuration);
    type.Field("uiTextCoolDownRemainsDuration", &UIGuildSkill::uiTextCoolDownRemainsDuration);
    type.Field("imageCoolDownGage", &UIGuildSkill::imageCoolDownGage);
    type.Field("countDownObjects", &UIGuildSkill::countDownObjects);
    type.Field("noCountDownObjects", &UIGuildSkill::noCountDownObjects);
    type.Field("uiTextIncreaseMaxMember", &UIGuildSkill::uiTextIncreaseMaxMember);
    type.Field("uiTextIncreaseExpGainPercentage", &UIGuildSkill::uiTextIncreaseExpGainPercentage);
    type.Field("uiTextIncreaseGoldGainPercentage", &UIGuildSkill::uiTextIncreaseGoldGainPercentage);
    type.Field("uiTextIncreaseShareExpGainPercentage", &UIGuildSkill::uiTextIncreaseShareExpGainPercentage);
    type.Field("uiTextIncreaseShareGoldGainPercentage", &UIGuildSkill::uiTextIncreaseShareGoldGainPercentage);
    type.Field("uiTextDecreaseExpLostPercentage", &UIGuildSkill::uiTextDecreaseExpLostPercentage);
    type.Field("uiSkillBuff", &UIGuildSkill::uiSkillBuff);
    type.Field("uiNextLevelSkill", &UIGuildSkill::uiNextLevelSkill);
    type.Field("onSetLevelZeroData", &UIGuildSkill::onSetLevelZeroData);
    type.Field("onSetNonLevelZeroData", &UIGuildSkill::onSetNonLevelZeroData);
    type.Field("onAbleToLevelUp", &UIGuildSkill::onAbleToLevelUp);
    type.Field("onUnableToLevelUp", &UIGuildSkill::onUnableToLevelUp);
    type.Field("onAbleToUse", &UIGuildSkill::onAbleToUse);
    type.Field("onUnableToUse", &UIGuildSkill::onUnableToUse);
    type.Operation("OnClickAdd", &UIGuildSkill::OnClickAdd);
    type.Operation("OnClickUse", &UIGuildSkill::OnClickUse);
}

// Needs a joined guild and a skill. The conditions on leadership, skill points and maximum level
// are evaluated in UpdateUI, which reports them through events.
void UIGuildSkill::OnClickAdd() {
    if (!GameInstance::JoinedGuild || !GetGuildSkill())
        return;
    Requests::Send(&IClientGuildHandlers::RequestIncreaseGuildSkillLevel, {.dataId = GetGuildSkill()->DataId()},
                   &ClientGuildActions::ResponseIncreaseGuildSkillLevel);
}

// Goes through the player's entity instead of the guild request handlers, so there is no response
// callback here; the new cooldown is picked up later from the usage record.
void UIGuildSkill::OnClickUse() {
    BasePlayerCharacterEntity* player = GameInstance::PlayingCharacterEntity();
    if (GameInstance::JoinedGuild && player && GetGuildSkill())
        player->CallServerUseGuildSkill(GetGuildSkill()->DataId());
}

// An empty result means no player, no skill or no usage record, which callers can tell apart from
// a recorded cooldown of 0.
std::optional<float> UIGuildSkill::UsageCoolDown() const {
    const IPlayerCharacterData* player = GameInstance::PlayingCharacter();
    if (!player || !GetGuildSkill())
        return std::nullopt;
    const int index = IndexOfSkillUsage(*player, GetGuildSkill()->DataId(), SkillUsageType::GuildSkill);
    if (index < 0)
        return std::nullopt;
    return player->SkillUsages()[index]->coolDownRemainsDuration;
}

// Clearing the count makes the next UpdateUI read the usage record again instead of continuing
// from a value left over from before the entry was disabled.
void UIGuildSkill::OnDisable() {
    BaseUISelectionEntry::OnDisable();
    _coolDownRemainsDuration = 0;
}

void UIGuildSkill::UpdateData() {
    const GuildSkill* skill = GetGuildSkill();
    const int32_t level = Level();
    // Small differences from the record are ignored so the running countdown does not jump. With
    // 10.0 counted here, a record of 9.4 changes nothing, while 8.5 is 1.5 away and replaces it.
    if (const std::optional<float> usage = UsageCoolDown(); usage && std::abs(*usage - _coolDownRemainsDuration) > 1)
        _coolDownRemainsDuration = *usage;
    (level < 1 ? onSetLevelZeroData : onSetNonLevelZeroData).Raise();
    SetText(uiTextTitle, formatKeyTitle.Format(skill ? skill->Title() : LanguageManager::GetUnknowTitle()));
    SetText(uiTextDescription,
            formatKeyDescription.Format(skill ? skill->Description() : LanguageManager::GetUnknowDescription()));
    SetText(uiTextLevel, formatKeyLevel.Format(Text::Number(level, "N0")));
    // The picture's whole object is switched off when there is no icon, so no empty image remains.
    if (imageIcon) {
        Sprite* icon = skill ? skill->Icon() : nullptr;
        imageIcon->Owner().SetActive(icon != nullptr);
        imageIcon->SetSprite(icon);
        imageIcon->SetKeepAspect(true);
    }
    if (skill) {
        const UISkillTypeKeys typeKey =
            skill->IsActive() ? UISkillTypeKeys::UI_SKILL_TYPE_ACTIVE : UISkillTypeKeys::UI_SKILL_TYPE_PASSIVE;
        SetText(uiTextSkillType, formatKeySkillType.Format(LanguageManager::GetText(typeKey)));
    }
    // Takes a double so that member counts and percentages share one path. A zero amount, which is
    // also what a missing skill yields, counts as nothing to show.
    const auto bonus = [](TextWrapper* label, double amount, UIFormatKeys key, std::string_view style) {
        ShowText(label, amount != 0, Text::Format(LanguageManager::GetText(key), Text::Number(amount, style)));
    };
    bonus(uiTextIncreaseMaxMember, skill ? skill->GetIncreaseMaxMember(level) : 0,
          UIFormatKeys::UI_FORMAT_INCREASE_MAX_MEMBER, "N0");
    bonus(uiTextIncreaseExpGainPercentage, skill ? skill->GetIncreaseExpGainPercentage(level) : 0,
          UIFormatKeys::UI_FORMAT_INCREASE_EXP_GAIN_PERCENTAGE, "N2");
    bonus(uiTextIncreaseGoldGainPercentage, skill ? skill->GetIncreaseGoldGainPercentage(level) : 0,
          UIFormatKeys::UI_FORMAT_INCREASE_GOLD_GAIN_PERCENTAGE, "N2");
    bonus(uiTextIncreaseShareExpGainPercentage, skill ? skill->GetIncreaseShareExpGainPercentage(level) : 0,
          UIFormatKeys::UI_FORMAT_INCREASE_SHARE_EXP_GAIN_PERCENTAGE, "N2");
    bonus(uiTextIncreaseShareGoldGainPercentage, skill ? skill->GetIncreaseShareGoldGainPercentage(level) : 0,
          UIFormatKeys::UI_FORMAT_INCREASE_SHARE_GOLD_GAIN_PERCENTAGE, "N2");
    bonus(uiTextDecreaseExpLostPercentage, skill ? skill->GetDecreaseExpLostPercentage(level) : 0,
          UIFormatKeys::UI_FORMAT_DECREASE_EXP_PENALTY_PERCENTAGE, "N2");
    // Only active skills have their buff shown; for a passive or missing skill the panel is hidden
    // so that an earlier buff does not stay visible.
    if (uiSkillBuff) {
        if (skill && skill->IsActive()) {
            uiSkillBuff->SetData(UIBuffData(skill->GetBuff(), level));
            uiSkillBuff->Show();
        } else {
            uiSkillBuff->Hide();
        }
    }
    if (uiNextLevelSkill) {
        // With a maxLevel of 5, level 4 previews level 5, and level 5 hides the preview because 6
        // is past the limit. The preview is a UIGuildSkill too, so this test also ends a chain of
        // nested previews.
        if (skill && level + 1 <= skill->maxLevel) {
            uiNextLevelSkill->SetData(UIGuildSkillData{GetGuildSkill(), level + 1});
            uiNextLevelSkill->Show();
        } else {
            uiNextLevelSkill->Hide();
        }
    }
}

void UIGuildSkill::Update() {
    BaseUISelectionEntry::Update();
    // Clamped so the last frame ends at exactly 0: with 0.01 left and a frame of 0.02 the result
    // is 0, not -0.01.
    _coolDownRemainsDuration =
        _coolDownRemainsDuration > 0 ? std::max(0.0f, _coolDownRemainsDuration - Time::DeltaTime()) : 0;
    const GuildSkill* skill = GetGuildSkill();
    const bool isActive = skill && skill->IsActive();
    const float duration = skill ? skill->GetCoolDownDuration(Level()) : 0;
    ShowText(uiTextCoolDownDuration, duration > 0 && isActive,
             formatKeyCoolDownDuration.Format(Text::Number(duration, "N0")));
    ShowText(uiTextCoolDownRemainsDuration, isActive && _coolDownRemainsDuration > 0,
             formatKeyCoolDownRemainsDuration.Format(Text::Number(_coolDownRemainsDuration, "N0")));
    // The gauge shows the share still to wait, so 3 left of 12 fills 0.25. A skill without a
    // cooldown gives 0 instead of dividing by zero.
    const float fill = duration > 0 ? _coolDownRemainsDuration / duration : 0;
    if (imageCoolDownGage) {
        imageCoolDownGage->SetFillAmount(fill);
        imageCoolDownGage->Owner().SetActive(fill > 0);
    }
    const bool isCountDown = _coolDownRemainsDuration > 0;
    // The stored state starts empty, which differs from both true and false, so the first Update
    // sets both object groups. After that they are touched only when the countdown starts or ends.
    if (_dirtyIsCountDown != isCountDown) {
        _dirtyIsCountDown = isCountDown;
        SetActive(countDownObjects, isCountDown);
        SetActive(noCountDownObjects, !isCountDown);
    }
}

void UIGuildSkill::UpdateUI() {
    // Reads the record only once the local count has run out, so a running countdown is not
    // overwritten here; UpdateData corrects larger drift.
    if (_coolDownRemainsDuration <= 0) {
        if (const std::optional<float> usage = UsageCoolDown())
            _coolDownRemainsDuration = *usage;
    }
    const IPlayerCharacterData* player = GameInstance::PlayingCharacter();
    const GuildSkill* skill = GetGuildSkill();
    const GuildData* guild = GameInstance::JoinedGuild.get();
    // Only the guild leader can raise a skill, and only with a skill point left and the level
    // below the maximum. One of the two events is raised on every call, changed or not, so
    // listeners must cope with repeats.
    const bool canLevelUp =
        player && skill && Level() < skill->maxLevel && guild && guild->IsLeader(player->Id()) && guild->skillPoint > 0;
    (canLevelUp ? onAbleToLevelUp : onUnableToLevelUp).Raise();
    // Level 0 means not yet learned, so it cannot be used. A running cooldown plays no part in
    // this test; it shows through countDownObjects.
    const bool canUse = player && skill && Level() > 0 && skill->IsActive();
    (canUse ? onAbleToUse : onUnableToUse).Raise();
}

} // namespace Orvane
