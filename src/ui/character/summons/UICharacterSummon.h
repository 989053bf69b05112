#pragma once

#include "records/entries/CharacterSummon.h"
#include "ui/character/DefinitionDisplay.h"
#include "ui/character/ShownCountdown.h"
#include "ui/character/UIDataForCharacter.h"
#include "ui/shell/lists/UISelectionManager.h"

namespace Orvane {

class UICharacter;

/// Shows one summon by the skill or pet item that made it, and may stand for others of the same skill.
class UICharacterSummon : public UIDataForCharacter<CharacterSummonPtr>, public DefinitionDisplay {
public:
    UILocaleKeySetting formatKeySummonRemainsDuration = UIFormatKeys::UI_FORMAT_SIMPLE;
    UILocaleKeySetting formatKeySummonStack = UIFormatKeys::UI_FORMAT_SIMPLE;
    Ref<TextWrapper> uiTextRemainsDuration;
    Ref<TextWrapper> uiTextStack;
    /// Shows the monster, once it has spawned.
    Ref<UICharacter> uiCharacter;
    Event<> onTypeIsSkill;
    Event<> onTypeIsPet;
    Event<> onStackEntriesEmpty;
    Event<> onStackEntriesNotEmpty;

    static void Describe(TypeBuilder<UICharacterSummon>& type);

    /// Also clears the stack.
    void Setup(CharacterSummonPtr summon, ICharacterData* character, int indexOfData) override;
    void AddStackingEntry(CharacterSummonPtr summon);
    void RemoveStackingEntry(uint32_t objectId);
    void ClearStackingEntries();
    const OrderedMap<uint32_t, CharacterSummonPtr>& StackingEntries() const { return _stackingEntries; }

    /// A skill's summon cannot be dismissed.
    void OnClickUnSummon();

protected:
    void OnDisable() override;
    void Update() override;
    void UpdateUI() override;
    void UpdateData() override;

private:
    void UpdateStack();
    void UpdateMonster();

    /// By object id.
    OrderedMap<uint32_t, CharacterSummonPtr> _stackingEntries;
    ShownCountdown _remains;
    const BaseGameData* _source = nullptr;
};

using CharacterSummonEvent = Event<const CharacterSummonPtr&>;
using UICharacterSummonEvent = Event<UICharacterSummon*>;

/// The selection of a list of summons.
class UICharacterSummonSelectionManager : public UISelectionManagerOf<CharacterSummonPtr, UICharacterSummon> {};

} // namespace Orvane
