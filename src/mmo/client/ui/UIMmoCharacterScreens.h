#pragma once

#include "mmo/client/MMOClientInstance.h"
#include "ui/character/roster/UICharacterCreate.h"
#include "ui/character/roster/UICharacterList.h"

namespace Orvane::MMO {

/// The characters that the central server keeps for the player; starting one enters its map server.
class UIMmoCharacterList : public UICharacterList {
public:
    static void Describe(TypeBuilder<UIMmoCharacterList>& type);

    void OnClickStart() override;
    void OnClickDelete() override;

    /// A selection is on its way to the central server, which may first wait for the map server to let the
    /// character go: the start button does nothing meanwhile.
    bool IsStarting() const { return _isStarting; }

protected:
    void LoadCharacters() override;
    /// The server places the character; nothing is corrected here.
    void OnSelectCharacter(IPlayerCharacterData* playerCharacterData) override {}
    /// A character kept on the server is listed even when its model cannot be shown; it cannot be chosen then.
    bool ListsCharactersWithoutModel() const override { return true; }

private:
    void SetStarting(bool isStarting);

    bool _isStarting = false;
};

/// Makes a character on the central server.
class UIMmoCharacterCreate : public UICharacterCreate {
public:
    static void Describe(TypeBuilder<UIMmoCharacterCreate>& type);

    void OnClickCreate() override;

protected:
    /// The central server's answer to a new character: the next screen on success, else the dialog that says why.
    void OnRequestedCreateCharacter(Engine::AckResponseCode code, const ResponseCreateCharacterMessage& response);
};

} // namespace Orvane::MMO
