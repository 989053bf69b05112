#pragma once

#include "network/social/SocialCharacterData.h"

namespace Orvane {

/// A change to the members of a party or guild.
struct UpdateSocialMemberMessage : Engine::WireRecord<UpdateSocialMemberMessage> {
    enum class UpdateType : uint8_t { Add, Update, Remove, Clear };

    UpdateType type = UpdateType::Add;
    /// The party's or guild's id.
    int32_t socialId = 0;
    SocialCharacterData character;

    void Transfer(auto& wire) {
        wire.Values(type, socialId);
        if (type == UpdateType::Add || type == UpdateType::Update) {
            wire.Record(character);
        } else if (type == UpdateType::Remove) {
            wire.String(character.id);
        }
    }
};

/// All the members of a party or guild at once.
struct UpdateSocialMembersMessage : Engine::WireRecord<UpdateSocialMembersMessage> {
    int32_t id = 0;
    std::vector<SocialCharacterData> members;

    void Transfer(auto& wire) { wire.Values(id, members); }
};

} // namespace Orvane
