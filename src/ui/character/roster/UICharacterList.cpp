/*
 * Loads the saved characters, lists those that can still be played and hands the chosen one to the
 * LAN network manager, which starts the game. LoadCharacters passes what it read to ShowLoaded,
 * which filters and sorts it and lets the base class build the entries. The first selection comes
 * back through OnSelectEntry. The chosen record is held both here and in the manager, and each
 * load resets the two before anything is listed. Deleting ends in a full reload instead of
 * removing one entry.
 */
#include "ui/character/roster/UICharacterList.h"

#include "gamedata/GameInstance.h"
#include "gamedata/characters/PlayerCharacter.h"
#include "gamedata/database/GameRegistries.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "host/LanRpgNetworkManager.h"
#include "host/saves/BaseGameSaveSystem.h"
#include "host/saves/CharacterFiles.h"

namespace Orvane {
namespace {

constexpr std::string_view LIST_TAG = "UICharacterList";

// Gives null when the current network manager is of another type, so each caller tests the result.
LanRpgNetworkManager* LanManager() {
    return Cast<LanRpgNetworkManager>(BaseGameNetworkManager::Singleton());
}

} // namespace

void UICharacterList::Describe(TypeBuilder<UICharacterList>& type) {
    type.Base<BaseUICharacterRoster>();
    type.Field("buttonStart", &UICharacterList::buttonStart);
    type.Field("buttonDelete", &UICharacterList::buttonDelete);
    type.Field("selectedCharacterObjects", &UICharacterList::selectedCharacterObjects);
    type.Field("eventOnNoCharacter", &UICharacterList::eventOnNoCharacter);
    type.Field("eventOnAbleToCreateCharacter", &UICharacterList::eventOnAbleToCreateCharacter);
    type.Field("eventOnNotAbleToCreateCharacter", &UICharacterList::eventOnNotAbleToCreateCharacter);
    type.Operation("OnClickStart", &UICharacterList::OnClickStart);
    type.Operation("OnClickDelete", &UICharacterList::OnClickDelete);
    type.Operation("LoadCharacters", &UICharacterList::LoadCharacters);
}

void UICharacterList::OnEnable() {
    BaseUICharacterRoster::OnEnable();
    if (buttonStart)
        buttonStart->onClick.Add(this, &UICharacterList::OnClickStart);
    if (buttonDelete)
        buttonDelete->onClick.Add(this, &UICharacterList::OnClickDelete);
    ShowSelectionControls(false);
    LoadCharacters();
}

void UICharacterList::ShowSelectionControls(bool isShown) {
    if (buttonStart)
        buttonStart->Owner().SetActive(isShown);
    if (buttonDelete)
        buttonDelete->Owner().SetActive(isShown);
    SetActive(selectedCharacterObjects, isShown);
}

void UICharacterList::LoadCharacters() {
    // The controls stay hidden until OnSelectEntry shows them, and so remain hidden when the load
    // lists nothing.
    ShowSelectionControls(false);
    ClearCharacters();
    const GameInstance* game = GameInstance::Singleton();
    BaseGameSaveSystem* saves = game ? game->SaveSystem() : nullptr;
    // Without a save system an empty list takes the same path, so the selection is still reset and
    // the events are still raised.
    ShowLoaded(saves ? saves->LoadCharacters() : std::vector<PlayerCharacterDataPtr>());
}

void UICharacterList::ShowLoaded(std::vector<PlayerCharacterDataPtr> characters) {
    // This must come first: the sort below reads every record, so null ones have to be gone.
    // Dropped characters do not count towards the limit either; with a limit of 5 and five saves,
    // one of them dropped, creating is still allowed.
    std::erase_if(characters, [](const PlayerCharacterDataPtr& character) {
        return !character || !GameRegistries::PlayerCharacterEntities.contains(character->EntityId()) ||
               !GameRegistries::PlayerCharacters.contains(character->DataId());
    });
    const GameInstance* game = GameInstance::Singleton();
    const int max = game ? game->maxCharacterSaves : 0;
    // A limit of 0 means no limit. With a limit of 3, two characters leave room for another and
    // three do not.
    if (max != 0 && Count(characters) >= max)
        eventOnNotAbleToCreateCharacter.Raise();
    else
        eventOnAbleToCreateCharacter.Raise();

    // The reset has to precede ShowCharacters, which can select the first entry at once and set
    // both again.
    _selectedPlayerCharacterData = nullptr;
    if (LanRpgNetworkManager* manager = LanManager())
        manager->selectedCharacter = nullptr;
    if (characters.empty()) {
        eventOnNoCharacter.Raise();
        return;
    }
    // Being stable, the sort keeps characters with equal update times in the order they were
    // loaded.
    std::ranges::stable_sort(characters, PlayerCharacterDataLastUpdateComparer().Desc());
    ShowCharacters(characters);
}

void UICharacterList::OnSelectEntry(UICharacter* entry) {
    _selectedPlayerCharacterData = entry ? RecordOf(*entry) : nullptr;
    ShowSelectionControls(true);
    SelectModelOf(_selectedPlayerCharacterData.get());
    OnSelectCharacter(_selectedPlayerCharacterData.get());
}

void UICharacterList::OnSelectCharacter(IPlayerCharacterData* playerCharacterData) {
    if (!playerCharacterData)
        return;
    // A saved position is only meaningful on its own map, so position and rotation are replaced
    // along with the map name. If the character's class is not registered, the record stays as it
    // is.
    if (!Contains(GameRegistries::GetGameMapIds(), playerCharacterData->CurrentMapName())) {
        if (const PlayerCharacter* playerClass =
                ValueOr(GameRegistries::PlayerCharacters, playerCharacterData->DataId())) {
            const StartPoint start = playerClass->GetStartMapAndTransform(*playerCharacterData);
            if (start.startMap)
                playerCharacterData->SetCurrentMapName(start.startMap->Id());
            playerCharacterData->SetCurrentPosition(start.position);
            playerCharacterData->SetCurrentRotation(start.rotation);
        }
    }
    if (LanRpgNetworkManager* manager = LanManager())
        manager->selectedCharacter = _selectedPlayerCharacterData;
}

void UICharacterList::OnClickStart() {
    LanRpgNetworkManager* manager = LanManager();
    // A network manager of another type is reported in the same way as a missing choice.
    if (!_selectedPlayerCharacterData || !manager) {
        return ShowError(LIST_TAG, UITextKeys::UI_ERROR_NO_CHOSEN_CHARACTER_TO_START,
                         "Cannot start game, No chosen character");
    }
    // A second click while the game is already on its way in changes nothing.
    if (manager->IsNetworkActive())
        return;
    // No character is passed here, because OnSelectCharacter already gave it to the manager.
    if (!manager->StartGame()) {
        ShowError(LIST_TAG, UITextKeys::UI_ERROR_CANNOT_START_GAME, "Cannot start game, the network did not start");
    }
}

void UICharacterList::OnClickDelete() {
    if (!_selectedPlayerCharacterData) {
        return ShowError(LIST_TAG, UITextKeys::UI_ERROR_NO_CHOSEN_CHARACTER_TO_DELETE,
                         "Cannot delete character, No chosen character");
    }
    DeletePersistentCharacterData(_selectedPlayerCharacterData.get());
    // Reloading raises the limit events anew and selects the most recently updated character that
    // remains, or raises eventOnNoCharacter if none does.
    LoadCharacters();
}

} // namespace Orvane
