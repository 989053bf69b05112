/*
 * Generates the panels in which a player chooses a frame, icon or title. Enabling a panel requests
 * the available ids, and the response fills the list along with the character's current choice, or
 * 0 if there is no playing character. Selecting an entry refreshes the views of the chosen
 * cosmetic and, if the panel is set to do so, sends the choice at once; otherwise UpdateSelected
 * has to be called, which is registered as an operation for layouts. Both requests are skipped
 * while there are no client character handlers.
 */
#include "ui/character/cosmetics/UIPlayerCosmeticEditing.h"

#include "gamedata/GameInstance.h"
#include "network/actions/GameNetworkingReponseUtils.h"
#include "network/handlers/IClientCharacterHandlers.h"
#include "records/IPlayerCharacterData.h"

namespace Orvane {

// The three panels differ only in the name of their kind, and in the member of the character record that holds it.
// A response can arrive after its panel is gone, so the callbacks hold it weakly.
#define ORVANE_COSMETIC_EDITING_BODIES(Kind, kind)                                                                     \
    void UIPlayer##Kind##Editing::Describe(TypeBuilder<UIPlayer##Kind##Editing>& type) {                               \
        type.Base<UIListPanel<UIPlayer##Kind, UIPlayer##Kind##SelectionManager>>();                                    \
        type.Field("selected" #Kind "s", &UIPlayer##Kind##Editing::selected##Kind##s);                                 \
        type.Field("updateSelected" #Kind "OnSelect", &UIPlayer##Kind##Editing::updateSelected##Kind##OnSelect);       \
        type.Operation("UpdateSelected" #Kind, &UIPlayer##Kind##Editing::UpdateSelected##Kind);                        \
        type.Operation("UpdateData",                                                                                   \
                       static_cast<void (UIPlayer##Kind##Editing::*)()>(&UIPlayer##Kind##Editing::UpdateData));        \
    }                                                                                                                  \
                                                                                                                       \
    void UIPlayer##Kind##Editing::OnEnable() {                                                                         \
        UIListPanel::OnEnable();                                                                                       \
        LoadAvailable##Kind##s();                                                                                      \
    }                                                                                                                  \
                                                                                                                       \
    void UIPlayer##Kind##Editing::LoadAvailable##Kind##s() {                                                           \
        if (!GameInstance::ClientCharacterHandlers)                                                                    \
            return;                                                                                                    \
        GameInstance::ClientCharacterHandlers->RequestAvailable##Kind##s(                                              \
            [panel = Ref(this)](const ResponseContext& context, AckResponseCode code,                                  \
                                const ResponseAvailable##Kind##sMessage& response) {                                   \
                if (panel)                                                                                             \
                    panel->ResponseAvailable##Kind##s(context, code, response);                                        \
            });                                                                                                        \
    }                                                                                                                  \
                                                                                                                       \
    void UIPlayer##Kind##Editing::ResponseAvailable##Kind##s(const ResponseContext&, AckResponseCode responseCode,     \
                                                             const ResponseAvailable##Kind##sMessage& response) {      \
        if (GameNetworkingReponseUtils::ShowUnhandledResponseMessageDialog(responseCode, response.message))            \
            return;                                                                                                    \
        const IPlayerCharacterData* character = GameSession::PlayingCharacter();                                       \
        ShowAvailable(response.kind##Ids, character ? character->Kind##DataId() : 0);                                  \
    }                                                                                                                  \
                                                                                                                       \
    void UIPlayer##Kind##Editing::OnSelect(UIPlayer##Kind* ui) {                                                       \
        UIListPanel::OnSelect(ui);                                                                                     \
        UpdateSelected##Kind##s();                                                                                     \
        if (updateSelected##Kind##OnSelect)                                                                            \
            UpdateSelected##Kind();                                                                                    \
    }                                                                                                                  \
                                                                                                                       \
    void UIPlayer##Kind##Editing::UpdateSelected##Kind() {                                                             \
        /* With nothing chosen there is nothing to save. */                                                            \
        if (!SelectedCosmetic() || !GameInstance::ClientCharacterHandlers)                                             \
            return;                                                                                                    \
        GameInstance::ClientCharacterHandlers->RequestSet##Kind(                                                       \
            {.dataId = SelectedCosmetic()->DataId()},                                                                  \
            [panel = Ref(this)](const ResponseContext& context, AckResponseCode code,                                  \
                                const ResponseSet##Kind##Message& response) {                                          \
                if (panel)                                                                                             \
                    panel->ResponseSelected##Kind(context, code, response);                                            \
                else                                                                                                   \
                    GameNetworkingReponseUtils::ShowUnhandledResponseMessageDialog(code, response.message);            \
            });                                                                                                        \
    }                                                                                                                  \
                                                                                                                       \
    void UIPlayer##Kind##Editing::ResponseSelected##Kind(const ResponseContext&, AckResponseCode responseCode,         \
                                                         const ResponseSet##Kind##Message& response) {                 \
        GameNetworkingReponseUtils::ShowUnhandledResponseMessageDialog(responseCode, response.message);                \
    }

// The capitalised name is pasted into types and methods, the other one only into the response's
// list: here they give FrameDataId() and response.frameIds. Plurals just add an s, so
// UpdateSelectedFrames() refreshes views while UpdateSelectedFrame() sends the request. OnSelect()
// runs the base first, so that the selection is up to date when SelectedCosmetic() is read. If the
// panel is gone, a list response is dropped, but a response to a save still goes to the message
// dialog, since the player should learn of a failure. Another kind needs messages, handlers and a
// class named by the same pattern.
ORVANE_COSMETIC_EDITING_BODIES(Frame, frame)
ORVANE_COSMETIC_EDITING_BODIES(Icon, icon)
ORVANE_COSMETIC_EDITING_BODIES(Title, title)

#undef ORVANE_COSMETIC_EDITING_BODIES

} // namespace Orvane
