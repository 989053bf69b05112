#pragma once

#include "ui/character/FollowedCharacter.h"
#include "ui/character/summons/UICharacterSummon.h"
#include "ui/shell/lists/UIListPanel.h"

namespace Orvane {

/// Lists the playing character's summons: pets first, and those of one skill as one entry.
class UICharacterSummons : public UIListPanel<UICharacterSummon, UICharacterSummonSelectionManager> {
public:
    ICharacterData* Character() const { return _character; }
    virtual void UpdateData(ICharacterData* character);

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// The detail view counts the summons that the entry stands for, too.
    void FillDialog(UICharacterSummon& dialog, UICharacterSummon& ui) override;

private:
    void UpdateOwningCharacterData();

    Ref<ICharacterData> _character;
    FollowedCharacter _followed;
};

} // namespace Orvane
