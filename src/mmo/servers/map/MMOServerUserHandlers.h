#pragma once

#include "engine/base/Ref.h"
#include "host/registries/DefaultServerUserHandlers.h"
#include "mmo/database/records/DatabaseClientRef.h"

namespace Orvane::MMO {

class MapNetworkManager;

/// A map server's registry of its players, which bans and mutes through the database: a banned user is kicked at
/// once wherever the user plays, and a muted character here is silenced at once.
class MMOServerUserHandlers : public DefaultServerUserHandlers {
public:
    static constexpr std::string_view LogTag = "MMOServerUserHandlers";

    /// The map network manager on the same object; null if there is none.
    MapNetworkManager* Manager() const { return _manager.Get(); }

    void BanUserByCharacterName(const std::string& characterName, int days) override;
    void UnbanUserByCharacterName(const std::string& characterName) override;
    void MuteCharacterByName(const std::string& characterName, int minutes) override;
    void UnmuteCharacterByName(const std::string& characterName) override;

protected:
    void OnCreate() override;

private:
    Task<> Ban(std::string characterName, int64_t unbanTime);
    Task<> Mute(std::string characterName, int64_t unmuteTime);
    /// The character as the log names it: with its id too when it plays here.
    std::string LoggedName(const std::string& characterName) const;
    /// The manager's database client, asked for at every use; null once either has gone.
    DatabaseClientRef Database() const;

    /// Empties if the manager goes first, as it may while a ban waits for the database.
    Ref<MapNetworkManager> _manager;
};

} // namespace Orvane::MMO
