#pragma once

#include "network/social/SocialGroupData.h"

namespace Orvane {

class PartyData;
using PartyDataPtr = std::shared_ptr<PartyData>;

/// A party: a few players who may share what they earn.
class PartyData : public SocialGroupData {
public:
    bool shareExp = false;
    bool shareItem = false;

    PartyData() = default;
    PartyData(int32_t id, bool shareExp, bool shareItem, const std::string& leaderId);
    PartyData(int32_t id, bool shareExp, bool shareItem, const SocialCharacterData& leader);

    void Setting(bool sharesExp, bool sharesItem);
    int MaxMember() const;
    bool CanInvite(const std::string& characterId) const;
    bool CanKick(const std::string& characterId) const;

    /// Its keys in the JSON of web APIs: its own fields, then the group's.
    void JsonMembers(auto& json) {
        json.Field("shareExp", shareExp);
        json.Field("shareItem", shareItem);
        SocialGroupData::JsonMembers(json);
    }

    void Serialize(Engine::WireWriter& writer) const override { const_cast<PartyData*>(this)->Transfer(writer); }
    void Deserialize(Engine::WireReader& reader) override { Transfer(reader); }

private:
    void Transfer(auto& wire) {
        SocialGroupData::Transfer(wire);
        wire.Values(shareExp, shareItem);
    }
};

} // namespace Orvane
