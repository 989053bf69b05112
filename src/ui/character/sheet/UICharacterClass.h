#pragma once

#include "gamedata/characters/BaseCharacter.h"
#include "ui/character/DefinitionDisplay.h"
#include "ui/shell/lists/UISelectionManager.h"

namespace Orvane {

class UIAttributeAmounts;
class UICharacterStats;
class UIResistanceAmounts;
class UISkillLevels;

/// Shows a class as it is at level 1.
class UICharacterClass : public UISelectionEntry<BaseCharacter*>, public DefinitionDisplay {
public:
    Ref<UICharacterStats> uiStats;
    Ref<UIAttributeAmounts> uiAttributes;
    Ref<UIResistanceAmounts> uiResistances;
    Ref<UISkillLevels> uiSkills;

    static void Describe(TypeBuilder<UICharacterClass>& type);

protected:
    void UpdateData() override;
};

using CharacterClassEvent = Event<BaseCharacter*>;
using UICharacterClassEvent = Event<UICharacterClass*>;

/// The selection of a list of classes.
class UICharacterClassSelectionManager : public UISelectionManagerOf<BaseCharacter*, UICharacterClass> {};

} // namespace Orvane
