/*
 * Shows a running buff through the definition it came from, and keeps a countdown between updates
 * of its data. UpdateData() corrects the countdown and fills the definition and the nested buff
 * view; UpdateUI() starts it if it stands still; Update() ticks it and redraws the texts and
 * gauge. Disabling the view clears it.
 */
#include "ui/character/buffs/UICharacterBuff.h"

#include "gamedata/buffs/StatusEffect.h"
#include "gamedata/items/BaseItem.h"
#include "gamedata/skills/BaseSkill.h"
#include "gamedata/skills/GuildSkill.h"
#include "records/entries/CalculatedBuff.h"
#include "ui/character/amounts/AmountTexts.h"
#include "ui/character/buffs/UIBuff.h"

namespace Orvane {
namespace {

// Picks the getter that fits the buff's type. A type without a case gives null, which UpdateData()
// treats like having no buff to describe.
const BaseGameData* SourceOf(const CharacterBuff& buff) {
    switch (buff.type) {
    case BuffType::SkillBuff:
    case BuffType::SkillDebuff:
        return buff.GetSkill();
    case BuffType::PotionBuff:
        return buff.GetItem();
    case BuffType::GuildSkillBuff:
        return buff.GetGuildSkill();
    case BuffType::StatusEffect:
        return buff.GetStatusEffect();
    }
    return nullptr;
}

} // namespace

void UICharacterBuff::Describe(TypeBuilder<UICharacterBuff>& type) {
    type.Base<BaseUISelectionEntry>();
    DescribeDefinition(type);
    type.Field("formatKeyBuffDuration", &UICharacterBuff::formatKeyBuffDuration);
    type.Field("formatKeyBuffRemainsDuration", &UICharacterBuff::formatKeyBuffRemainsDuration);
    type.Field("uiTextDuration", &UICharacterBuff::uiTextDuration);
    type.Field("uiTextRemainsDuration", &UICharacterBuff::uiTextRemainsDuration);
    type.Field("imageDurationGage", &UICharacterBuff::imageDurationGage);
    type.Field("uiBuff", &UICharacterBuff::uiBuff);
}

void UICharacterBuff::OnDisable() {
    UIDataForCharacter::OnDisable();
    // A cleared countdown lets UpdateUI() start again from the record once the view is back,
    // instead of going on from an old time.
    _remains.Set(0);
}

void UICharacterBuff::Update() {
    UIDataForCharacter::Update();
    _remains.Tick();
    const float total = Data() ? Data()->GetBuff().GetDuration() : 0;
    SetText(uiTextDuration, formatKeyBuffDuration.Format(AmountTexts::Whole(total)));
    ShowText(uiTextRemainsDuration, _remains.IsRunning(),
             formatKeyBuffRemainsDuration.Format(AmountTexts::Whole(_remains.Remaining())));
    _remains.ShowOn(imageDurationGage, total);
}

void UICharacterBuff::UpdateUI() {
    // Only a stopped countdown is started here. Setting a running one at each refresh would
    // override the time that Update() has been ticking.
    if (!_remains.IsRunning() && Data())
        _remains.Set(Data()->buffRemainsDuration);
}

void UICharacterBuff::UpdateData() {
    const CharacterBuffPtr& buff = Data();
    if (buff)
        _remains.Correct(buff->buffRemainsDuration);
    const BaseGameData* source = buff ? SourceOf(*buff) : nullptr;
    ShowDefinition(source);
    if (!uiBuff)
        return;
    // Visibility hangs on the source and not on the buff, so a buff whose definition is not found
    // shows no details. A source also implies a buff, which makes the dereference below valid.
    uiBuff->SetVisible(source != nullptr);
    if (source)
        uiBuff->SetData(UIBuffData(buff->GetBuff().GetBuff(), buff->level));
}

} // namespace Orvane
