/*
 * Stamps and checks the registration that an application server sends. Serialize derives the hash
 * from the peer type and the current time, and ValidateHash derives it again from the values that
 * were read, so both ends have to compute it alike.
 */
#include "mmo/servers/cluster/ClusterMessages.h"

#include "core/GenericUtils.h"
#include "engine/base/Text.h"
#include "engine/base/Time.h"

namespace Orvane::MMO {

std::string PeerTypeName(CentralServerPeerType type) {
    switch (type) {
    case CentralServerPeerType::MapSpawnServer:
        return "MapSpawnServer";
    case CentralServerPeerType::MapServer:
        return "MapServer";
    case CentralServerPeerType::InstanceMapServer:
        return "InstanceMapServer";
    }
    // Reached by a value outside the enumeration, such as 7, which gives "7".
    return std::to_string(static_cast<int>(type));
}

std::string GetAppServerRegisterHash(CentralServerPeerType peerType, int64_t time) {
    const std::string hex = GenericUtils::GetMD5(PeerTypeName(peerType) + std::to_string(time));
    std::string digest;
    // Two hex digits make one byte, so "c3" becomes 195 and MD5's 32 digits become 16 bytes.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        digest.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    // The digest's bytes as text, each ill-formed sequence a replacement character.
    return Engine::Text::FromUtf32(Engine::Text::ToUtf32(digest));
}

void RequestAppServerRegisterMessage::Serialize(WireWriter& writer) const {
    auto& self = const_cast<RequestAppServerRegisterMessage&>(*this);
    // The time goes first, because the hash on the next line covers it.
    self.time = Engine::Time::UnixSeconds();
    self.hash = GetAppServerRegisterHash(peerInfo.peerType, time);
    writer.Record(peerInfo);
    writer.Packed(time);
    WireText(writer, self.hash);
}

void RequestAppServerRegisterMessage::Deserialize(WireReader& reader) {
    reader.Record(peerInfo);
    reader.Packed(time);
    reader.String(hash);
}

bool RequestAppServerRegisterMessage::ValidateHash() const {
    return !hash.empty() && hash == GetAppServerRegisterHash(peerInfo.peerType, time);
}

} // namespace Orvane::MMO
