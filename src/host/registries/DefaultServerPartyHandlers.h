/*
 * Holds a server's parties and the invitations to them, with one GroupRegistry behind all the
 * methods. The class adds only the party names of the interface and the lifetime of an invitation.
 */
#pragma once

#include "host/registries/GroupRegistry.h"
#include "network/handlers/IServerPartyHandlers.h"

namespace Orvane {

/// Keeps the parties in memory, for as long as the server runs.
class DefaultServerPartyHandlers : public Component, public IServerPartyHandlers {
public:
    /// In milliseconds of game time.
    static constexpr int PartyInvitationDuration = 10000;

    int PartiesCount() const override { return _parties.Count(); }
    std::vector<PartyDataPtr> GetParties() const override { return _parties.All(); }
    // Null for an unknown id, so a caller has to check before use; ContainsParty relies on the
    // same answer.
    PartyDataPtr TryGetParty(int32_t partyId) const override { return _parties.Find(partyId); }
    bool ContainsParty(int32_t partyId) const override { return _parties.Find(partyId) != nullptr; }
    void SetParty(int32_t partyId, PartyDataPtr partyData) override { _parties.Set(partyId, std::move(partyData)); }
    void RemoveParty(int32_t partyId) override { _parties.Remove(partyId); }
    bool HasPartyInvitation(int32_t partyId, const std::string& characterId) const override {
        return _parties.HasInvitation(partyId, characterId);
    }
    void AppendPartyInvitation(int32_t partyId, const std::string& characterId) override {
        // The party id and the character id together name an invitation, and HasPartyInvitation
        // and RemovePartyInvitation must be given the same pair. Its lifetime is ten seconds.
        _parties.Invite(partyId, characterId, PartyInvitationDuration);
    }
    void RemovePartyInvitation(int32_t partyId, const std::string& characterId) override {
        _parties.RemoveInvitation(partyId, characterId);
    }
    void ClearParty() override { _parties.Clear(); }

private:
    GroupRegistry<PartyData> _parties;
};

} // namespace Orvane
