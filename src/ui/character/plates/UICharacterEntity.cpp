/*
 * Adds level, mana, buffs and the current cast to the plate of a damageable entity. The first
 * three are refreshed by the entity's events and by UpdateData, while the cast is read anew on
 * each Update.
 */
#include "ui/character/plates/UICharacterEntity.h"

#include "ui/character/buffs/UICharacterBuffs.h"

namespace Orvane {

void UICharacterEntity::Describe(TypeBuilder<UICharacterEntity>& type) {
    type.Base<UIDamageableEntityOf<BaseCharacterEntity>>();
    type.Field("formatKeyLevel", &UICharacterEntity::formatKeyLevel);
    type.Field("formatKeySkillCastDuration", &UICharacterEntity::formatKeySkillCastDuration);
    type.Field("uiTextLevel", &UICharacterEntity::uiTextLevel);
    type.Field("uiGageMp", &UICharacterEntity::uiGageMp);
    type.Field("uiSkillCastContainer", &UICharacterEntity::uiSkillCastContainer);
    type.Field("uiTextSkillCast", &UICharacterEntity::uiTextSkillCast);
    type.Field("imageSkillCastGage", &UICharacterEntity::imageSkillCastGage);
    type.Field("uiCharacterBuffs", &UICharacterEntity::uiCharacterBuffs);
}

// Each handler added here needs its counterpart in RemoveEvents, or the entity would go on calling
// a plate that has moved to another one.
void UICharacterEntity::AddEvents(BaseCharacterEntity& entity) {
    UIDamageableEntityOf::AddEvents(entity);
    entity.onLevelChange.Add(this, &UICharacterEntity::UpdateLevel);
    entity.onCurrentMpChange.Add(this, &UICharacterEntity::UpdateMp);
    entity.onBuffsOperation.Add(this, &UICharacterEntity::UpdateBuffs);
}

void UICharacterEntity::RemoveEvents(BaseCharacterEntity& entity) {
    UIDamageableEntityOf::RemoveEvents(entity);
    entity.onLevelChange.RemoveAll(this);
    entity.onCurrentMpChange.RemoveAll(this);
    entity.onBuffsOperation.RemoveAll(this);
}

void UICharacterEntity::UpdateLevel() {
    const BaseCharacterEntity* entity = Data();
    // Without an entity the plate shows level 1.
    SetText(uiTextLevel, formatKeyLevel.Format(entity ? Text::Number(entity->Level(), "N0") : "1"));
}

void UICharacterEntity::UpdateMp() {
    const BaseCharacterEntity* entity = Data();
    uiGageMp.Update(entity ? entity->CurrentMp() : 0, entity ? entity->MaxMp() : 0);
}

void UICharacterEntity::UpdateBuffs() {
    if (uiCharacterBuffs)
        uiCharacterBuffs->UpdateData(Data());
}

// Fills in the current values, since the events report only later changes.
void UICharacterEntity::UpdateData() {
    UIDamageableEntityOf::UpdateData();
    UpdateLevel();
    UpdateMp();
    UpdateBuffs();
}

void UICharacterEntity::Update() {
    UIDamageableEntityOf::Update();
    const BaseCharacterEntity* entity = Data();
    // Without an entity the cast display must be switched off here, or the last cast would stay
    // visible.
    if (!entity) {
        SetActive(uiSkillCastContainer, false);
        return;
    }
    const float countDown = entity->CastingSkillCountDown();
    const float duration = entity->CastingSkillDuration();
    // Both values must be positive, so the display disappears as soon as the countdown reaches
    // zero.
    SetActive(uiSkillCastContainer, countDown > 0 && duration > 0);
    SetText(uiTextSkillCast, formatKeySkillCastDuration.Format(Text::Number(countDown, "N2")));
    // The gauge fills up as the countdown falls: with 0.5 left of 2, it stands at 1 - 0.25 = 0.75.
    // The test of the duration avoids a division by zero.
    SetFillAmount(imageSkillCastGage, duration > 0 ? 1 - countDown / duration : 0);
}

bool UICharacterEntity::ValidateToUpdateUI() {
    const BaseCharacterEntity* entity = Data();
    // The entity is checked before it is asked whether it is hidden, so a plate without one fails
    // the test.
    return UIDamageableEntityOf::ValidateToUpdateUI() && entity && (entity->IsOwnerClient() || !entity->IsHide());
}

} // namespace Orvane
