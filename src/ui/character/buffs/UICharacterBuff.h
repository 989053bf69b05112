/*
 * Declares the view of a single running buff, which joins character data, the display of a
 * definition and a countdown, and the selection manager for a list of such views.
 */
#pragma once

#include "records/entries/CharacterBuff.h"
#include "ui/character/DefinitionDisplay.h"
#include "ui/character/ShownCountdown.h"
#include "ui/character/UIDataForCharacter.h"
#include "ui/shell/lists/UISelectionManager.h"

namespace Orvane {

class UIBuff;

/// Shows one running buff by its source, and counts it down.
class UICharacterBuff : public UIDataForCharacter<CharacterBuffPtr>, public DefinitionDisplay {
public:
    // Formats the full duration, while the next key formats the time left.
    UILocaleKeySetting formatKeyBuffDuration = UIFormatKeys::UI_FORMAT_BUFF_DURATION;
    UILocaleKeySetting formatKeyBuffRemainsDuration = UIFormatKeys::UI_FORMAT_SIMPLE;
    Ref<TextWrapper> uiTextDuration;
    Ref<TextWrapper> uiTextRemainsDuration;
    Ref<Picture> imageDurationGage;
    Ref<UIBuff> uiBuff;

    static void Describe(TypeBuilder<UICharacterBuff>& type);

    const CharacterBuffPtr& GetCharacterBuff() const { return Data(); }

protected:
    void OnDisable() override;
    void Update() override;
    void UpdateUI() override;
    void UpdateData() override;

private:
    // The time left as shown, kept apart from the record's own value: ticked at each update, and
    // set or corrected from the record.
    ShownCountdown _remains;
};

using CharacterBuffEvent = Event<const CharacterBuffPtr&>;
using UICharacterBuffEvent = Event<UICharacterBuff*>;

/// The selection of a list of buffs.
class UICharacterBuffSelectionManager : public UISelectionManagerOf<CharacterBuffPtr, UICharacterBuff> {};

} // namespace Orvane
