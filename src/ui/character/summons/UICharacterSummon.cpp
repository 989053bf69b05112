/*
 * Shows a single summon with its source, remaining time, stack size and monster. Setup hands over
 * the data and empties the stack, after which the owner adds the further summons that the entry
 * stands for. UpdateData finds the source and feeds the countdown, which Update then ticks and
 * prints. The monster's view depends on that source, so it is refreshed last.
 */
#include "ui/character/summons/UICharacterSummon.h"

#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/items/BaseItem.h"
#include "gamedata/skills/BaseSkill.h"
#include "ui/character/amounts/AmountTexts.h"
#include "ui/character/sheet/UICharacter.h"

namespace Orvane {

void UICharacterSummon::Describe(TypeBuilder<UICharacterSummon>& type) {
    type.Base<BaseUISelectionEntry>();
    DescribeDefinition(type);
    type.Field("formatKeySummonRemainsDuration", &UICharacterSummon::formatKeySummonRemainsDuration);
    type.Field("formatKeySummonStack", &UICharacterSummon::formatKeySummonStack);
    type.Field("uiTextRemainsDuration", &UICharacterSummon::uiTextRemainsDuration);
    type.Field("uiTextStack", &UICharacterSummon::uiTextStack);
    type.Field("uiCharacter", &UICharacterSummon::uiCharacter);
    type.Field("onTypeIsSkill", &UICharacterSummon::onTypeIsSkill);
    type.Field("onTypeIsPet", &UICharacterSummon::onTypeIsPet);
    type.Field("onStackEntriesEmpty", &UICharacterSummon::onStackEntriesEmpty);
    type.Field("onStackEntriesNotEmpty", &UICharacterSummon::onStackEntriesNotEmpty);
    type.Operation("OnClickUnSummon", &UICharacterSummon::OnClickUnSummon);
}

void UICharacterSummon::Setup(CharacterSummonPtr summon, ICharacterData* character, int indexOfData) {
    UIDataForCharacter::Setup(std::move(summon), character, indexOfData);
    // An entry may be set up again for another summon, so the old stack has to go; this also
    // raises the event for an empty stack.
    ClearStackingEntries();
}

void UICharacterSummon::AddStackingEntry(CharacterSummonPtr summon) {
    if (!summon)
        return;
    // Keyed by object id, so adding the same summon twice replaces it and does not raise the
    // count.
    _stackingEntries.insert_or_assign(summon->objectId, std::move(summon));
    UpdateStack();
}

void UICharacterSummon::RemoveStackingEntry(uint32_t objectId) {
    _stackingEntries.erase(objectId);
    UpdateStack();
}

void UICharacterSummon::ClearStackingEntries() {
    _stackingEntries.clear();
    UpdateStack();
}

void UICharacterSummon::UpdateStack() {
    // The entry's own summon is not in the map, hence the 1: with two others stacked the text
    // shows 3.
    SetText(uiTextStack, formatKeySummonStack.Format(Text::Number(_stackingEntries.size() + 1)));
    if (_stackingEntries.empty())
        onStackEntriesEmpty.Raise();
    else
        onStackEntriesNotEmpty.Raise();
}

void UICharacterSummon::OnClickUnSummon() {
    const CharacterSummonPtr& summon = Data();
    // Only summons of a pet item or of the custom type are sent to the server; for others, or
    // without data, the click does nothing.
    if (!summon || (summon->type != SummonType::PetItem && summon->type != SummonType::Custom))
        return;
    if (BasePlayerCharacterEntity* entity = GameSession::PlayingCharacterEntity())
        entity->CallServerUnSummon(summon->objectId);
}

void UICharacterSummon::OnDisable() {
    UIDataForCharacter::OnDisable();
    // Ends the countdown, so that time left over from before does not hold back a shorter one when
    // the entry is used again.
    _remains.Set(0);
}

void UICharacterSummon::Update() {
    UIDataForCharacter::Update();
    _remains.Tick();
    ShowText(uiTextRemainsDuration, _remains.IsRunning(),
             formatKeySummonRemainsDuration.Format(AmountTexts::Whole(_remains.Remaining())));
}

void UICharacterSummon::UpdateUI() {
    // Only starts a countdown that is not running; while one runs, UpdateData decides whether to
    // replace it.
    if (!_remains.IsRunning() && Data())
        _remains.Set(Data()->summonRemainsDuration);
}

void UICharacterSummon::UpdateData() {
    const CharacterSummonPtr& summon = Data();
    // Cleared first, so that missing data or a summon that is neither a pet item's nor a skill's
    // leaves no earlier source on display.
    _source = nullptr;
    if (summon) {
        // Only a longer time is taken, so that the smooth countdown never jumps back up by the server's lag.
        if (summon->summonRemainsDuration > _remains.Remaining() + ShownCountdown::TOLERANCE)
            _remains.Set(summon->summonRemainsDuration);
        if (summon->type == SummonType::PetItem) {
            onTypeIsPet.Raise();
            _source = summon->GetPetItem();
        } else if (summon->type == SummonType::Skill) {
            onTypeIsSkill.Raise();
            _source = summon->GetSkill();
        }
    }
    ShowDefinition(_source);
    UpdateMonster();
}

void UICharacterSummon::UpdateMonster() {
    if (!uiCharacter)
        return;
    // Needs both a source and a spawned entity. A custom summon has no source here, so its monster
    // view stays hidden.
    BaseMonsterCharacterEntity* monster = _source && Data() ? Data()->CacheEntity() : nullptr;
    uiCharacter->SetVisible(monster != nullptr);
    if (!monster)
        return;
    uiCharacter->SetNotForOwningCharacter(true);
    uiCharacter->SetData(Ref<ICharacterData>(monster));
}

} // namespace Orvane
