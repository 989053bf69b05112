#pragma once

#include "ui/character/roster/BaseUICharacterRoster.h"
#include "ui/character/roster/UIFaction.h"
#include "ui/character/sheet/UICharacterClass.h"
#include "ui/shell/wrappers/InputFieldWrapper.h"

namespace Orvane {

class CharacterRace;

/// The toggle that offers the bodies of one race.
struct CharacterRaceTogglePair {
    CharacterRace* race = nullptr;
    Ref<Engine::Toggle> toggle;

    static void Describe(TypeBuilder<CharacterRaceTogglePair>& type);
};

/// Makes a new character of a body, a class and a faction, and saves it on this device.
class UICharacterCreate : public BaseUICharacterRoster {
public:
    /// Without any, every body is offered.
    std::vector<CharacterRaceTogglePair> raceToggles;
    Ref<UICharacterClass> uiCharacterClassPrefab;
    Ref<SceneObject> uiCharacterClassContainer;
    Ref<UIFaction> uiFactionPrefab;
    Ref<SceneObject> uiFactionContainer;
    Ref<InputFieldWrapper> uiInputCharacterName;
    /// A bare field in place of the one above; it is given a wrapper.
    Ref<InputField> inputCharacterName;
    /// The screen binds it itself.
    Ref<Button> buttonCreate;

    /// Once the character has been saved.
    Event<> eventOnCreateCharacter;
    CharacterDataEvent eventOnSelectCharacter;
    CharacterClassEvent eventOnSelectCharacterClass;
    FactionEvent eventOnSelectFaction;

    static void Describe(TypeBuilder<UICharacterCreate>& type);

    const OrderedSet<CharacterRace*>& SelectedRaces() const { return _selectedRaces; }
    const std::vector<PlayerCharacter*>& SelectableCharacterClasses() const { return _selectableCharacterClasses; }
    PlayerCharacter* SelectedPlayerCharacter() const { return _selectedPlayerCharacter; }
    Faction* SelectedFaction() const { return _selectedFaction; }
    int32_t SelectedEntityId() const { return _selectedEntityId; }
    int32_t SelectedDataId() const { return _selectedDataId; }
    int32_t SelectedFactionId() const { return _selectedFactionId; }

    /// False when there is no bare field.
    bool MigrateInputComponent();
    virtual void OnClickCreate();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnSelectEntry(UICharacter* entry) override { OnSelectCharacter(RecordOf(*entry).get()); }
    void OnSelectClassEntry(UICharacterClass* entry) { OnSelectCharacterClass(entry->Data()); }
    void OnSelectFactionEntry(UIFaction* entry) { OnSelectFaction(entry->Data()); }

    virtual std::vector<BasePlayerCharacterEntity*> GetCreatableCharacters();
    virtual std::vector<Faction*> GetSelectableFactions();
    virtual void LoadCharacters();
    virtual void LoadFactions();
    /// Null, when no body is on offer, leaves nothing to create.
    virtual void OnSelectCharacter(IPlayerCharacterData* playerCharacterData);
    virtual void OnSelectCharacterClass(BaseCharacter* baseCharacter);
    virtual void OnSelectFaction(Faction* faction);
    virtual void OnRaceToggleUpdate(CharacterRace* race, bool isOn);
    /// False when it has not been saved.
    virtual bool SaveCreatingPlayerCharacter(const std::string& characterName);

    int32_t _selectedEntityId = 0;
    int32_t _selectedDataId = 0;
    int32_t _selectedFactionId = 0;

private:
    /// Of two toggles for one race the later counts.
    OrderedMap<CharacterRace*, Engine::Toggle*> UsableRaceToggles() const;

    OrderedSet<CharacterRace*> _selectedRaces;
    std::map<int32_t, std::vector<PlayerCharacter*>> _classesByEntityId;
    std::vector<PlayerCharacter*> _selectableCharacterClasses;
    PlayerCharacter* _selectedPlayerCharacter = nullptr;
    Faction* _selectedFaction = nullptr;
    Ref<UIList> _classList;
    Ref<UIList> _factionList;
};

} // namespace Orvane
