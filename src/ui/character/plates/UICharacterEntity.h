#pragma once

#include "entities/characters/BaseCharacterEntity.h"
#include "ui/shell/plates/UIDamageableEntity.h"

namespace Orvane {

class UICharacterBuffs;

/// The plate of a player or a monster, which adds its level, mana, buffs and the skill that it is casting.
class UICharacterEntity : public UIDamageableEntityOf<BaseCharacterEntity> {
public:
    UILocaleKeySetting formatKeyLevel = UIFormatKeys::UI_FORMAT_LEVEL;
    UILocaleKeySetting formatKeySkillCastDuration = UIFormatKeys::UI_FORMAT_SIMPLE;
    Ref<TextWrapper> uiTextLevel;
    UIGageValue uiGageMp;
    /// Active during a cast.
    Ref<SceneObject> uiSkillCastContainer;
    Ref<TextWrapper> uiTextSkillCast;
    Ref<Picture> imageSkillCastGage;
    Ref<UICharacterBuffs> uiCharacterBuffs;

    static void Describe(TypeBuilder<UICharacterEntity>& type);

protected:
    void Update() override;
    void UpdateData() override;
    void AddEvents(BaseCharacterEntity& entity) override;
    void RemoveEvents(BaseCharacterEntity& entity) override;
    /// Only its owner sees the plate of a hidden character.
    bool ValidateToUpdateUI() override;

private:
    void UpdateLevel();
    void UpdateMp();
    void UpdateBuffs();
};

} // namespace Orvane
