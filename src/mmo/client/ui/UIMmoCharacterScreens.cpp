/*
 * Connects the character list and the character creation screen to the central server through the
 * live MMOClientInstance. A click or a reload sends a request and returns at once; the answer
 * comes later to a callback that holds the screen by Ref and tests it, since the screen may be
 * gone by then. A refused answer ends in a dialog by way of Failed, while a good one reloads the
 * list, enters the map server or raises the creation event.
 */
#include "mmo/client/ui/UIMmoCharacterScreens.h"

#include "core/GenericUtils.h"
#include "mmo/client/ui/UIMmoScreens.h"
#include "network/actions/GameNetworkingReponseUtils.h"
#include "records/rules/PlayerCharacterDataExtensions.h"

namespace Orvane::MMO {

using Engine::AckResponseCode, Engine::ResponseContext;

namespace {

constexpr std::string_view LIST_TAG = "UIMmoCharacterList";
// 26 small letters, 26 capitals, ten digits and two signs make 64 characters, so an id of 16 has
// 64^16 = 2^96 possible values.
constexpr std::string_view ID_ALPHABET = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890_-";

// True means that the answer was a failure and its dialog has been dealt with, so callers only
// have to stop.
bool Failed(AckResponseCode code, UITextKeys message) {
    return GameNetworkingReponseUtils::ShowUnhandledResponseMessageDialog(code, message);
}

} // namespace

void UIMmoCharacterList::Describe(TypeBuilder<UIMmoCharacterList>& type) {
    type.Base<UICharacterList>();
}

void UIMmoCharacterList::LoadCharacters() {
    // Raised before the request goes out, so that creation stays ruled out while the answer is
    // pending, and also when there is no client or the answer is a failure.
    eventOnNotAbleToCreateCharacter.Raise();
    MMOClientInstance* client = MMOClientInstance::Singleton();
    if (!client) {
        return;
    }
    Ref<UIMmoCharacterList> self = this;
    client->RequestCharacters(
        [self](const ResponseContext&, AckResponseCode code, const ResponseCharactersMessage& response) {
            if (!self) {
                return;
            }
            // The old entries go before the answer is judged: a failed request leaves an empty
            // list, not one that may be out of date.
            self->ShowSelectionControls(false);
            self->ClearCharacters();
            if (Failed(code, response.message)) {
                return;
            }
            self->ShowLoaded(response.characters);
        });
}

void UIMmoCharacterList::OnClickStart() {
    MMOClientInstance* client = MMOClientInstance::Singleton();
    if (!SelectedPlayerCharacterData() || !client) {
        return ShowError(LIST_TAG, UITextKeys::UI_ERROR_NO_CHOSEN_CHARACTER_TO_START,
                         "Cannot start game, No chosen character");
    }
    // A second click would only be refused for the first.
    if (_isStarting) {
        return;
    }
    SetStarting(true);
    // The two references are tested apart in the callback: if only the list has closed meanwhile,
    // the map connection is still started.
    Ref<MMOClientInstance> instance = client;
    Ref<UIMmoCharacterList> self = this;
    client->RequestSelectCharacter(
        SelectedPlayerCharacterData()->Id(),
        [instance, self](const ResponseContext&, AckResponseCode code, const ResponseSelectCharacterMessage& response) {
            // Released before the result is judged, so that a refused player can try again.
            if (self) {
                self->SetStarting(false);
            }
            if (Failed(code, response.message) || !instance) {
                return;
            }
            instance->StartMapClient(response.sceneName, response.networkAddress, response.networkPort);
        });
}

void UIMmoCharacterList::SetStarting(bool isStarting) {
    _isStarting = isStarting;
    if (buttonStart) {
        buttonStart->SetInteractable(!isStarting);
    }
}

void UIMmoCharacterList::OnClickDelete() {
    MMOClientInstance* client = MMOClientInstance::Singleton();
    if (!SelectedPlayerCharacterData() || !client) {
        return ShowError(LIST_TAG, UITextKeys::UI_ERROR_NO_CHOSEN_CHARACTER_TO_DELETE,
                         "Cannot delete character, No chosen character");
    }
    Ref<UIMmoCharacterList> self = this;
    client->RequestDeleteCharacter(
        SelectedPlayerCharacterData()->Id(),
        [self](const ResponseContext&, AckResponseCode code, const ResponseDeleteCharacterMessage& response) {
            // The list is fetched anew instead of being edited here. With the screen gone, the
            // test stops before Failed and no dialog appears.
            if (self && !Failed(code, response.message)) {
                self->LoadCharacters();
            }
        });
}

void UIMmoCharacterCreate::Describe(TypeBuilder<UIMmoCharacterCreate>& type) {
    type.Base<UICharacterCreate>();
}

void UIMmoCharacterCreate::OnClickCreate() {
    MMOClientInstance* client = MMOClientInstance::Singleton();
    if (!client) {
        return;
    }
    PlayerCharacterData character;
    character.SetId(GenericUtils::GetUniqueId(16, ID_ALPHABET));
    // A layout without the name input counts as an empty name.
    const std::string characterName = Text::Trim(uiInputCharacterName ? uiInputCharacterName->GetText() : "");
    SetNewPlayerCharacterData(character, characterName, SelectedDataId(), SelectedEntityId(), SelectedFactionId());
    Ref<UIMmoCharacterCreate> self = this;
    client->RequestCreateCharacter(character, [self](const ResponseContext&, AckResponseCode code,
                                                     const ResponseCreateCharacterMessage& response) {
        if (self) {
            self->OnRequestedCreateCharacter(code, response);
        }
    });
}

void UIMmoCharacterCreate::OnRequestedCreateCharacter(AckResponseCode code,
                                                      const ResponseCreateCharacterMessage& response) {
    if (!Failed(code, response.message)) {
        eventOnCreateCharacter.Raise();
    }
}

} // namespace Orvane::MMO
