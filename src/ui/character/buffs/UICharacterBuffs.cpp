/*
 * Picks out the buffs that still have time left and rebuilds the list of views from them, keyed by
 * buff id. Null entries are dropped on the way.
 */
#include "ui/character/buffs/UICharacterBuffs.h"

namespace Orvane {

std::vector<CharacterBuffPtr> UICharacterBuffsUtils::GetFilteredList(const EntryList<CharacterBuff>& buffs) {
    std::vector<CharacterBuffPtr> running;
    for (const CharacterBuffPtr& buff : buffs) {
        if (buff && buff->buffRemainsDuration > 0)
            running.push_back(buff);
    }
    return running;
}

void UICharacterBuffs::UpdateData(ICharacterData* character) {
    SetCharacter(character);
    std::vector<CharacterBuffPtr> running;
    // With no character or no health the list stays empty, and the rebuild below still runs to
    // clear old entries.
    if (character && character->CurrentHp() > 0)
        running = UICharacterBuffsUtils::GetFilteredList(character->Buffs());
    Rebuild(
        running,
        [character](int index, const CharacterBuffPtr& buff, UICharacterBuff& ui) { ui.Setup(buff, character, index); },
        [](const CharacterBuffPtr& buff) { return buff ? buff->id : std::string(); });
}

} // namespace Orvane
