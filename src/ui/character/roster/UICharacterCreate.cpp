/*
 * Turns the choice of a body, a class and a faction into a new character and hands it to the
 * game's save system. The choices cascade: loading the bodies selects one, which refills the class
 * list, and selecting a class dresses the preview model. Factions are loaded separately and do not
 * depend on the body. Each step leaves its result in the _selected members, which OnClickCreate
 * and SaveCreatingPlayerCharacter read later. The records behind the body list serve only as
 * previews, and the one that is saved is built afresh.
 */
#include "ui/character/roster/UICharacterCreate.h"

#include "core/GenericUtils.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/characters/CharacterRace.h"
#include "gamedata/characters/PlayerCharacter.h"
#include "gamedata/database/GameRegistries.h"
#include "host/saves/BaseGameSaveSystem.h"
#include "models/BaseCharacterModel.h"
#include "records/rules/PlayerCharacterDataExtensions.h"

namespace Orvane {
namespace {

constexpr std::string_view CREATE_TAG = "UICharacterCreate";
constexpr std::string_view ID_ALPHABET = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890_-";

/// Level 1, and one of each: what a class starts with. A preview draws no random numbers of the game's.
CharacterItemPtr PreviewItem(const BaseItem* item) {
    return item ? CharacterItem::Create(*item, 1, 1, 0) : nullptr;
}

} // namespace

void CharacterRaceTogglePair::Describe(TypeBuilder<CharacterRaceTogglePair>& type) {
    type.Field("race", &CharacterRaceTogglePair::race);
    type.Field("toggle", &CharacterRaceTogglePair::toggle);
}

void UICharacterCreate::Describe(TypeBuilder<UICharacterCreate>& type) {
    type.Base<BaseUICharacterRoster>();
    type.Field("raceToggles", &UICharacterCreate::raceToggles);
    type.Field("uiCharacterClassPrefab", &UICharacterCreate::uiCharacterClassPrefab);
    type.Field("uiCharacterClassContainer", &UICharacterCreate::uiCharacterClassContainer);
    type.Field("uiFactionPrefab", &UICharacterCreate::uiFactionPrefab);
    type.Field("uiFactionContainer", &UICharacterCreate::uiFactionContainer);
    type.Field("uiInputCharacterName", &UICharacterCreate::uiInputCharacterName);
    type.Field("inputCharacterName", &UICharacterCreate::inputCharacterName);
    type.Field("buttonCreate", &UICharacterCreate::buttonCreate);
    type.Field("eventOnCreateCharacter", &UICharacterCreate::eventOnCreateCharacter);
    type.Field("eventOnSelectCharacter", &UICharacterCreate::eventOnSelectCharacter);
    type.Field("eventOnSelectCharacterClass", &UICharacterCreate::eventOnSelectCharacterClass);
    type.Field("eventOnSelectFaction", &UICharacterCreate::eventOnSelectFaction);
    type.Operation("OnClickCreate", &UICharacterCreate::OnClickCreate);
}

void UICharacterCreate::OnCreate() {
    BaseUICharacterRoster::OnCreate();
    // The other methods read only uiInputCharacterName, so a bare field must get its wrapper
    // before they run.
    MigrateInputComponent();
}

bool UICharacterCreate::MigrateInputComponent() {
    InputField* field = inputCharacterName.Get();
    if (!field)
        return false;
    InputFieldWrapper& wrapper = *field->Owner().GetOrAddComponent<InputFieldWrapper>();
    wrapper.SetWidget(field);
    // With the bare field cleared, a second call returns false and leaves the wrapper alone.
    inputCharacterName = nullptr;
    uiInputCharacterName = &wrapper;
    return true;
}

void UICharacterCreate::OnEnable() {
    BaseUICharacterRoster::OnEnable();
    if (buttonCreate) {
        buttonCreate->onClick.Remove(this, &UICharacterCreate::OnClickCreate);
        buttonCreate->onClick.Add(this, &UICharacterCreate::OnClickCreate);
    }
    // The class and faction handlers are bound before anything is loaded, because filling a list
    // can select its first entry at once. Bound later, they would miss that selection.
    auto& classes = Chooser<UICharacterClassSelectionManager>();
    classes.eventOnSelect.Remove(this, &UICharacterCreate::OnSelectClassEntry);
    classes.eventOnSelect.Add(this, &UICharacterCreate::OnSelectClassEntry);
    auto& factions = Chooser<UIFactionSelectionManager>();
    factions.eventOnSelect.Remove(this, &UICharacterCreate::OnSelectFactionEntry);
    factions.eventOnSelect.Add(this, &UICharacterCreate::OnSelectFactionEntry);

    _selectedRaces.clear();
    const auto toggles = UsableRaceToggles();
    if (toggles.empty()) {
        LoadCharacters();
    } else {
        for (const auto& [race, toggle] : toggles) {
            // All toggles start from off, and silently, so that no handler left from an earlier
            // enable reloads the list. Switching the first one on below is then a real change.
            toggle->SetIsOnWithoutNotify(false);
            toggle->onValueChanged.RemoveAll(this);
            toggle->onValueChanged.Add(this, [this, race](bool isOn) { OnRaceToggleUpdate(race, isOn); });
        }
        // This one does notify. The handler just bound adds the race and calls LoadCharacters,
        // which is why this branch makes no load call of its own.
        toggles.begin()->second->SetIsOn(true);
    }
    LoadFactions();
}

void UICharacterCreate::OnDisable() {
    BaseUICharacterRoster::OnDisable();
    if (uiInputCharacterName)
        uiInputCharacterName->SetText("");
}

OrderedMap<CharacterRace*, Engine::Toggle*> UICharacterCreate::UsableRaceToggles() const {
    OrderedMap<CharacterRace*, Engine::Toggle*> toggles;
    for (const CharacterRaceTogglePair& pair : raceToggles) {
        if (pair.race && pair.toggle)
            toggles.insert_or_assign(pair.race, pair.toggle.Get());
    }
    return toggles;
}

std::vector<BasePlayerCharacterEntity*> UICharacterCreate::GetCreatableCharacters() {
    const bool byRace = !UsableRaceToggles().empty();
    std::vector<BasePlayerCharacterEntity*> bodies;
    for (const auto& [id, body] : GameRegistries::PlayerCharacterEntities) {
        // With usable toggles, only bodies of the races switched on pass; without any, every
        // registered body does. Given toggles for two races and only the first on, the bodies of
        // the second are left out.
        if (body && (!byRace || _selectedRaces.contains(body->race)))
            bodies.push_back(body);
    }
    return bodies;
}

std::vector<Faction*> UICharacterCreate::GetSelectableFactions() {
    std::vector<Faction*> factions;
    for (const auto& [id, faction] : GameRegistries::Factions) {
        if (faction && !faction->IsLocked())
            factions.push_back(faction);
    }
    return factions;
}

void UICharacterCreate::LoadCharacters() {
    _classesByEntityId.clear();
    std::vector<PlayerCharacterDataPtr> records;
    for (BasePlayerCharacterEntity* body : GetCreatableCharacters()) {
        // A body that no class may take cannot be created.
        const auto first = std::ranges::find_if(body->characterDatabases, [](auto* c) { return c != nullptr; });
        if (first == body->characterDatabases.end())
            continue;
        // OnSelectCharacter looks up the classes by entity id, and ShowCharacters below may
        // already trigger it. The map must therefore be complete before the records are shown.
        _classesByEntityId[body->EntityId()] = body->characterDatabases;
        auto record = std::make_shared<PlayerCharacterData>();
        // The preview record takes the body's title as its name and the body's first class that is
        // not null. The class is provisional, since choosing one in the class list replaces it.
        SetNewPlayerCharacterData(*record, body->EntityTitle(), (*first)->DataId(), body->EntityId(),
                                  body->FactionId());
        records.push_back(std::move(record));
    }
    ShowCharacters(records);
    // No entry became selectable, for instance because no entry prefab is set or no model could be
    // made. The first record is then selected directly, so that the ids and classes are still
    // filled in. With no records at all, null clears the selection.
    if (CacheCharacterSelectionManager().Count() == 0)
        OnSelectCharacter(records.empty() ? nullptr : records.front().get());
    else if (!CacheCharacterSelectionManager().SelectedUI())
        CacheCharacterSelectionManager().Select(0);
}

void UICharacterCreate::LoadFactions() {
    const std::vector<Faction*> factions = GetSelectableFactions();
    const bool any = FillChooser<UIFactionSelectionManager>(_factionList, uiFactionPrefab.Get(), uiFactionContainer,
                                                            factions, [](Faction* f, UIFaction& ui) { ui.SetData(f); });
    // Without entries no select event comes, so the first faction is chosen here, or null if there
    // is none.
    if (!any)
        OnSelectFaction(factions.empty() ? nullptr : factions.front());
}

void UICharacterCreate::OnSelectCharacter(IPlayerCharacterData* playerCharacterData) {
    // Listeners are told before the model changes, so SelectedModel() still gives the previous one
    // during this event.
    eventOnSelectCharacter.Raise(playerCharacterData);
    // The model must be switched before the classes are filled in below, because selecting a class
    // dresses whatever SelectedModel() returns.
    SelectModelOf(playerCharacterData);
    // The class of the previous body must not carry over. Until a class of the new body is
    // selected, OnClickCreate refuses to create anything.
    _selectedPlayerCharacter = nullptr;
    if (!playerCharacterData) {
        // Nothing is on offer: there is nothing to create either.
        _selectedDataId = 0;
        _selectedEntityId = 0;
        _selectableCharacterClasses.clear();
        Chooser<UICharacterClassSelectionManager>().Clear();
        if (_classList)
            _classList->HideAll();
        return;
    }
    _selectedDataId = playerCharacterData->DataId();
    _selectedEntityId = playerCharacterData->EntityId();
    _selectableCharacterClasses = ValueOr(_classesByEntityId, _selectedEntityId);
    // Adding the first entry selects it, so OnSelectCharacterClass normally runs inside this call,
    // before it returns. The fallback below covers only the case where no entry could be made.
    const bool any = FillChooser<UICharacterClassSelectionManager>(
        _classList, uiCharacterClassPrefab.Get(), uiCharacterClassContainer, _selectableCharacterClasses,
        [](PlayerCharacter* c, UICharacterClass& ui) { ui.SetData(static_cast<BaseCharacter*>(c)); });
    if (!any)
        OnSelectCharacterClass(_selectableCharacterClasses.empty() ? nullptr : _selectableCharacterClasses.front());
}

void UICharacterCreate::OnSelectCharacterClass(BaseCharacter* baseCharacter) {
    eventOnSelectCharacterClass.Raise(baseCharacter);
    _selectedPlayerCharacter = Cast<PlayerCharacter>(baseCharacter);
    if (!_selectedPlayerCharacter)
        return;
    // This replaces the provisional class taken from the preview record, and it is the id that
    // gets saved.
    _selectedDataId = _selectedPlayerCharacter->DataId();
    BaseCharacterModel* model = SelectedModel();
    // The choice of class already counts at this point. Without a model only the dressing is
    // skipped, and the character can still be created.
    if (!model)
        return;
    ItemList equipment;
    for (const BaseItem* armor : _selectedPlayerCharacter->ArmorItems()) {
        if (armor)
            equipment.Add(PreviewItem(armor));
    }
    auto weapons = std::make_shared<EquipWeapons>();
    if (CharacterItemPtr right = PreviewItem(_selectedPlayerCharacter->RightHandEquipItem()))
        weapons->rightHand = std::move(right);
    if (CharacterItemPtr left = PreviewItem(_selectedPlayerCharacter->LeftHandEquipItem()))
        weapons->leftHand = std::move(left);
    // The list holds a single weapon set, so index 0 is the one in use.
    model->SetEquipItems(equipment, BaseCharacterModel::WeaponSetList{weapons}, 0, false);
}

void UICharacterCreate::OnSelectFaction(Faction* faction) {
    eventOnSelectFaction.Raise(faction);
    _selectedFaction = faction;
    if (faction)
        _selectedFactionId = faction->DataId();
}

void UICharacterCreate::OnRaceToggleUpdate(CharacterRace* race, bool isOn) {
    if (!isOn) {
        // The list stays until another race is switched on.
        _selectedRaces.erase(race);
        return;
    }
    // The set gathers races. If a second race is switched on while the first stays on, the
    // reloaded list offers the bodies of both.
    _selectedRaces.insert(race);
    LoadCharacters();
}

void UICharacterCreate::OnClickCreate() {
    // Trimming comes before measuring, so outer blanks neither help to reach the minimum nor get
    // saved. A missing input field counts as an empty name.
    const std::string characterName = Text::Trim(uiInputCharacterName ? uiInputCharacterName->GetText() : "");
    // Length is counted in UTF-16 units, so an emoji outside the basic plane counts as two. Under
    // the fallback limits of 2 and 16, " a " is trimmed to length 1 and refused, 16 units pass and
    // 17 are too long.
    const int length = Text::Utf16Length(characterName);
    const GameInstance* game = GameInstance::Singleton();
    if (length < (game ? game->minCharacterNameLength : 2)) {
        return ShowError(CREATE_TAG, UITextKeys::UI_ERROR_CHARACTER_NAME_TOO_SHORT,
                         "Cannot create character, character name is too short");
    }
    if (length > (game ? game->maxCharacterNameLength : 16)) {
        return ShowError(CREATE_TAG, UITextKeys::UI_ERROR_CHARACTER_NAME_TOO_LONG,
                         "Cannot create character, character name is too long");
    }
    if (!_selectedPlayerCharacter) {
        return ShowError(CREATE_TAG, UITextKeys::UI_ERROR_INVALID_CHARACTER_DATA,
                         "Cannot create character, no class is selected");
    }
    if (!SaveCreatingPlayerCharacter(characterName)) {
        return ShowError(CREATE_TAG, UITextKeys::UI_ERROR_CANNOT_SAVE_CHARACTER,
                         "Cannot create character, it could not be saved");
    }
    eventOnCreateCharacter.Raise();
}

bool UICharacterCreate::SaveCreatingPlayerCharacter(const std::string& characterName) {
    const GameInstance* game = GameInstance::Singleton();
    BaseGameSaveSystem* saves = game ? game->SaveSystem() : nullptr;
    // Nothing is written without a save system or when the selected id is not a registered class.
    // The caller reports either case as a failed save.
    if (!saves || !GameRegistries::PlayerCharacters.contains(_selectedDataId))
        return false;
    // A separate record is filled here, so the preview in the list keeps its title and provisional
    // class.
    PlayerCharacterData character;
    character.SetId(GenericUtils::GetUniqueId(16, ID_ALPHABET));
    SetNewPlayerCharacterData(character, characterName, _selectedDataId, _selectedEntityId, _selectedFactionId);
    return saves->SaveCharacter(character);
}

} // namespace Orvane
