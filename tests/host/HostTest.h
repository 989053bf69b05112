/*
 * Gives host tests a short way to send a request and compare the code in its reply, as the player
 * or as a guest, and a helper that builds a party and a guild through the same requests.
 */
#pragma once

#include "support/GameTest.h"

namespace Orvane {

namespace Id = GameNetworkingConsts;
using Testing::Guest;

/// Makes a failed comparison of codes readable.
inline void PrintTo(UITextKeys key, std::ostream* stream) {
    *stream << EnumName(key);
}

/// A game whose requests are judged by their codes.
class HostTest : public Testing::GameTest {
protected:
    using enum UITextKeys;

    // type_identity_t keeps the request out of type deduction, so a caller can pass a braced list.
    template <class Request, class Response>
    UITextKeys Code(Engine::RequestType<Request, Response> type, const std::type_identity_t<Request>& request = {}) {
        // Looks at the message alone, so an error reply without a message also gives NONE.
        return Ask(type, request).response.message;
    }

    template <class Request, class Response>
    static UITextKeys Code(Guest& guest, Engine::RequestType<Request, Response> type,
                           const std::type_identity_t<Request>& request = {}) {
        return Ask(guest, type, request).response.message;
    }

    /// The player founds party 1 and guild 1, and the guests join both.
    void FormGroups(std::initializer_list<Guest*> guests) {
        // Replaces the player's gold, so a test sets its own amount after this call.
        player->SetGold(1000);
        ASSERT_EQ(Code(Id::CreateParty), NONE);
        ASSERT_EQ(Code(Id::CreateGuild, {.guildName = "Lanterns"}), NONE);
        for (Guest* guest : guests) {
            // The guest must already have an entity, and the invitation comes before its
            // acceptance.
            ASSERT_EQ(Code(Id::SendPartyInvitation, {.inviteeId = guest->entity->Id()}), NONE);
            ASSERT_EQ(Code(Id::SendGuildInvitation, {.inviteeId = guest->entity->Id()}), NONE);
            ASSERT_EQ(Code(*guest, Id::AcceptPartyInvitation, {.partyId = 1}), UI_PARTY_INVITATION_ACCEPTED);
            ASSERT_EQ(Code(*guest, Id::AcceptGuildInvitation, {.guildId = 1}), UI_GUILD_INVITATION_ACCEPTED);
        }
    }
};

} // namespace Orvane
