#pragma once

#include "ui/character/roster/BaseUICharacterRoster.h"

namespace Orvane {

/// Lists the characters saved on this device, newest first, and starts the game with one or deletes it.
class UICharacterList : public BaseUICharacterRoster {
public:
    // The screen binds these two itself. They and the objects are shown only while a character is selected.
    Ref<Button> buttonStart;
    Ref<Button> buttonDelete;
    std::vector<Ref<SceneObject>> selectedCharacterObjects;
    Event<> eventOnNoCharacter;
    /// One of these two is raised at each load, by the game's limit on saved characters.
    Event<> eventOnAbleToCreateCharacter;
    Event<> eventOnNotAbleToCreateCharacter;

    static void Describe(TypeBuilder<UICharacterList>& type);

    const PlayerCharacterDataPtr& SelectedPlayerCharacterData() const { return _selectedPlayerCharacterData; }

    virtual void OnClickStart();
    /// Asks for no confirmation.
    virtual void OnClickDelete();

protected:
    void OnEnable() override;
    void OnSelectEntry(UICharacter* entry) override;

    virtual void LoadCharacters();
    /// Shows what was loaded, without the characters whose body or class the game no longer has.
    void ShowLoaded(std::vector<PlayerCharacterDataPtr> characters);
    /// Hands it to the network manager, moved to its start map if its own is gone.
    virtual void OnSelectCharacter(IPlayerCharacterData* playerCharacterData);
    void ShowSelectionControls(bool isShown);

private:
    PlayerCharacterDataPtr _selectedPlayerCharacterData;
};

} // namespace Orvane
