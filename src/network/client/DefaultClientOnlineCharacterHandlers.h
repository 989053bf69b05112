#pragma once

#include "network/client/ClientSender.h"
#include "network/handlers/IClientOnlineCharacterHandlers.h"

namespace Orvane {

/// Asks the server when characters were last online, not too often, and keeps the answers for the screens.
class DefaultClientOnlineCharacterHandlers : public ClientSender, public IClientOnlineCharacterHandlers {
public:
    /// A character counts as online for this many seconds after it was last seen.
    static constexpr int32_t OnlineDuration = 5;
    /// The least time between two questions about one character.
    static constexpr double RequestDuration = 3.75;

    ORVANE_ONLINE_CHARACTER_REQUESTS(ORVANE_DEFINE_SENDER)

    /// What is assumed of a character that the server has never reported on: it has been away for years.
    int32_t DefaultOfflineOffsets() const { return _defaultOfflineOffsets; }

    bool IsCharacterOnline(const std::string& characterId) const override;
    int32_t GetCharacterOfflineOffsets(const std::string& characterId) const override;
    void RequestOnlineCharacter(const std::string& characterId) override;
    void HandleNotifyOnlineCharacter(MessageContext& messageHandler) override;
    void ClearOnlineCharacters() override;

protected:
    void OnCreate() override;

private:
    std::unordered_map<std::string, double> _onlineRequestTimes;
    std::unordered_map<std::string, int32_t> _offlineOffsets;
    int32_t _defaultOfflineOffsets = 0;
};

} // namespace Orvane
