#pragma once

#include "engine/net/wire/WireRecord.h"

namespace Orvane {

/// A change to a party. Only the fields of its type travel.
struct UpdatePartyMessage : Engine::WireRecord<UpdatePartyMessage> {
    enum class UpdateType : uint8_t { Create, ChangeLeader, Setting, Terminate, Member };

    UpdateType type = UpdateType::Create;
    int32_t id = 0;
    bool shareExp = false;
    bool shareItem = false;
    /// The leader.
    std::string characterId;

    void Transfer(auto& wire) {
        wire.Byte(type);
        wire.Fixed(id);
        if (type == UpdateType::Create || type == UpdateType::Setting) {
            wire.Values(shareExp, shareItem);
        }
        if (type == UpdateType::Create || type == UpdateType::ChangeLeader) {
            wire.String(characterId);
        }
    }
};

} // namespace Orvane
