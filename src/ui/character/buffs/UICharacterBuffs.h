#pragma once

#include "ui/character/buffs/UICharacterBuff.h"
#include "ui/shell/lists/UIListPanel.h"

namespace Orvane {

namespace UICharacterBuffsUtils {

/// Those that have time left.
std::vector<CharacterBuffPtr> GetFilteredList(const EntryList<CharacterBuff>& buffs);

} // namespace UICharacterBuffsUtils

/// Lists a character's running buffs. Whoever holds it says when they have changed.
class UICharacterBuffs : public UIListPanel<UICharacterBuff, UICharacterBuffSelectionManager> {
public:
    virtual ICharacterData* Character() const { return _character; }
    virtual void SetCharacter(ICharacterData* character) { _character = character; }
    /// The dead show none, and neither does null.
    virtual void UpdateData(ICharacterData* character);

private:
    Ref<ICharacterData> _character;
};

} // namespace Orvane
