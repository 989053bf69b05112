#pragma once

#include "core/Vocabulary.h"
#include "network/handlers/IServerUserHandlers.h"

namespace Orvane {

/// Knows which connection plays which character. Where several share a key, the first to register is found.
/// It cannot ban or mute: those four operations throw unless a subclass supplies them.
class DefaultServerUserHandlers : public Component, public IServerUserHandlers {
public:
    int PlayerCharactersCount() const override;
    std::vector<IPlayerCharacterData*> GetPlayerCharacters() const override;
    IPlayerCharacterData* TryGetPlayerCharacter(ConnectionId connectionId) const override;
    std::optional<ConnectionId> TryGetConnectionId(const std::string& id) const override;
    IPlayerCharacterData* TryGetPlayerCharacterById(const std::string& id) const override;
    IPlayerCharacterData* TryGetPlayerCharacterByUserId(const std::string& userId) const override;
    IPlayerCharacterData* TryGetPlayerCharacterByName(const std::string& name) const override;
    bool AddPlayerCharacter(ConnectionId connectionId, IPlayerCharacterData* playerCharacter) override;
    bool RemovePlayerCharacter(ConnectionId connectionId) override;
    void ClearUsersAndPlayerCharacters() override;
    int UserIdsCount() const override;
    std::vector<std::string> GetUserIds() const override;
    std::optional<std::string> TryGetUserId(ConnectionId connectionId) const override;
    bool AddUserId(ConnectionId connectionId, const std::string& userId) override;
    bool RemoveUserId(ConnectionId connectionId) override;
    void BanUserByCharacterName(const std::string& characterName, int days) override;
    void UnbanUserByCharacterName(const std::string& characterName) override;
    void MuteCharacterByName(const std::string& characterName, int minutes) override;
    void UnmuteCharacterByName(const std::string& characterName) override;

private:
    /// The keys are kept because the character may be gone, or renamed, when it is removed.
    struct Player {
        Ref<IPlayerCharacterData> character;
        std::string id;
        std::string userId;
        std::string name;
    };
    using Index = std::multimap<std::string, ConnectionId>;

    IPlayerCharacterData* FindIn(const Index& index, const std::string& key) const;

    OrderedMap<ConnectionId, Player> _players;
    Index _byId;
    Index _byUserId;
    Index _byName;
    OrderedMap<ConnectionId, std::string> _userIds;
};

} // namespace Orvane
