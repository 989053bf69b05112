/*
 * Builds the list of the playing character's summons and keeps it current while the panel is
 * enabled. Each operation on the summons leads to a full UpdateData, which first groups the
 * summons by skill and then rebuilds the entries from those groups. The detail dialog gets the
 * same stack as the entry it was opened from.
 */
#include "ui/character/summons/UICharacterSummons.h"

#include "entities/characters/BaseCharacterEntity.h"

namespace Orvane {

void UICharacterSummons::OnEnable() {
    UIListPanel::OnEnable();
    // Fills the list at once instead of waiting for the first operation on the summons.
    UpdateOwningCharacterData();
    _followed.Follow(this, &UICharacterSummons::UpdateOwningCharacterData, &BaseCharacterEntity::onSummonsOperation);
}

void UICharacterSummons::OnDisable() {
    UIListPanel::OnDisable();
    _followed.Stop();
}

void UICharacterSummons::FillDialog(UICharacterSummon& dialog, UICharacterSummon& ui) {
    // Has to come before the loop, because Setup clears the dialog's stack.
    dialog.Setup(ui.Data(), ui.Character(), ui.IndexOfData());
    for (const auto& [objectId, summon] : ui.StackingEntries())
        dialog.AddStackingEntry(summon);
}

void UICharacterSummons::UpdateOwningCharacterData() {
    if (ICharacterData* character = GameSession::PlayingCharacter())
        UpdateData(character);
}

void UICharacterSummons::UpdateData(ICharacterData* character) {
    _character = character;
    // The summons of one skill share an entry, which is the first of them.
    std::vector<std::pair<int, CharacterSummonPtr>> shown;
    // Holds the summons after the first of each skill, by dataId. Three summons A, B and C of one
    // skill give an entry for A and a stack of B and C.
    OrderedMap<int32_t, std::vector<CharacterSummonPtr>> stackedBySkill;
    if (character) {
        for (int index = 0; index < character->Summons().Count(); ++index) {
            const CharacterSummonPtr& summon = character->Summons()[index];
            if (!summon)
                continue;
            if (summon->type == SummonType::Skill) {
                if (auto* stack = Find(stackedBySkill, summon->dataId)) {
                    stack->push_back(summon);
                    continue;
                }
                // Made even when no second summon follows, because the rebuild below looks up
                // every skill entry with at(), which needs the key to exist.
                stackedBySkill.insert_or_assign(summon->dataId, std::vector<CharacterSummonPtr>());
            }
            // The index is the place in the character's own list, which differs from the place in
            // this one once a summon was skipped or stacked.
            shown.emplace_back(index, summon);
        }
    }
    // Without a character there is nothing to show, so the list is rebuilt empty.
    Rebuild(
        shown,
        [&](int, const std::pair<int, CharacterSummonPtr>& entry, UICharacterSummon& ui) {
            const auto& [index, summon] = entry;
            ui.Setup(summon, character, index);
            // Each pet goes to the front as it is made, so the last one called is seen first; the choosing order
            // stays that of the list.
            if (summon->type == SummonType::PetItem)
                ui.Owner().MoveToFirstSibling();
            if (summon->type != SummonType::Skill)
                return;
            for (const CharacterSummonPtr& stacked : stackedBySkill.at(summon->dataId))
                ui.AddStackingEntry(stacked);
        },
        [](const CharacterSummonPtr& summon) { return summon ? summon->objectId : 0u; });
}

} // namespace Orvane
