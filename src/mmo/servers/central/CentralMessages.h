#pragma once

#include "core/localization/UITextKeys.h"
#include "engine/net/NetBasics.h"
#include "mmo/database/records/DatabaseWire.h"
#include "mmo/servers/central/MMOMessageTypes.h"
#include "records/PlayerCharacterData.h"
#include "records/rules/PlayerCharacterDataExtensions.h"

#include <memory>
#include <vector>

// What passes between a game client and the central server. Every answer begins with its code and writes all its
// other fields whatever the code is.

namespace Orvane::MMO {

/// A code of an answer.
inline void Code(auto& wire, UITextKeys& code) {
    wire.Packed(code);
}

struct RequestUserLoginMessage : Engine::WireRecord<RequestUserLoginMessage> {
    std::string username;
    std::string password;

    void Transfer(auto& wire) {
        WireText(wire, username);
        WireText(wire, password);
    }
};

struct ResponseUserLoginMessage : Engine::WireRecord<ResponseUserLoginMessage> {
    UITextKeys message = UITextKeys::NONE;
    std::string userId;
    /// What identifies this login at the map servers.
    std::string accessToken;
    /// As the database keeps it, in Unix seconds.
    int64_t unbanTime = 0;

    void Transfer(auto& wire) {
        Code(wire, message);
        WireText(wire, userId);
        WireText(wire, accessToken);
        wire.Packed(unbanTime);
    }
};

struct RequestUserRegisterMessage : Engine::WireRecord<RequestUserRegisterMessage> {
    std::string username;
    std::string password;
    /// Empty when the screen has no field for it, or it was left empty.
    std::string email;

    void Transfer(auto& wire) {
        WireText(wire, username);
        WireText(wire, password);
        WireText(wire, email);
    }
};

struct ResponseUserRegisterMessage : Engine::WireRecord<ResponseUserRegisterMessage> {
    UITextKeys message = UITextKeys::NONE;

    void Transfer(auto& wire) { Code(wire, message); }
};

/// The answer to the character list: at most 255 characters, each with what the list shows of it.
struct ResponseCharactersMessage : Engine::WireRecord<ResponseCharactersMessage> {
    static constexpr size_t MAX_CHARACTERS = 255;
    static constexpr CharacterSections SECTIONS = {.withTransforms = false,
                                                   .withSkillUsages = false,
                                                   .withBuffs = false,
                                                   .withNonEquipItems = false,
                                                   .withSummons = false,
                                                   .withHotkeys = false,
                                                   .withQuests = false};

    UITextKeys message = UITextKeys::NONE;
    std::vector<std::shared_ptr<PlayerCharacterData>> characters;

    void Serialize(WireWriter& writer) const;
    void Deserialize(WireReader& reader);
};

struct RequestCreateCharacterMessage : Engine::WireRecord<RequestCreateCharacterMessage> {
    std::string characterName;
    int32_t entityId = 0;
    int32_t dataId = 0;
    int32_t factionId = 0;

    void Transfer(auto& wire) {
        WireText(wire, characterName);
        wire.Fixed(entityId);
        wire.Fixed(dataId);
        wire.Fixed(factionId);
    }
};

struct ResponseCreateCharacterMessage : Engine::WireRecord<ResponseCreateCharacterMessage> {
    UITextKeys message = UITextKeys::NONE;

    void Transfer(auto& wire) { Code(wire, message); }
};

struct RequestDeleteCharacterMessage : Engine::WireRecord<RequestDeleteCharacterMessage> {
    std::string characterId;

    void Transfer(auto& wire) { WireText(wire, characterId); }
};

struct ResponseDeleteCharacterMessage : Engine::WireRecord<ResponseDeleteCharacterMessage> {
    UITextKeys message = UITextKeys::NONE;

    void Transfer(auto& wire) { Code(wire, message); }
};

struct RequestSelectCharacterMessage : Engine::WireRecord<RequestSelectCharacterMessage> {
    std::string characterId;

    void Transfer(auto& wire) { WireText(wire, characterId); }
};

/// Where the selected character plays: the map server's scene, address and port.
struct ResponseSelectCharacterMessage : Engine::WireRecord<ResponseSelectCharacterMessage> {
    UITextKeys message = UITextKeys::NONE;
    std::string sceneName;
    std::string networkAddress;
    int32_t networkPort = 0;

    void Transfer(auto& wire) {
        Code(wire, message);
        WireText(wire, sceneName);
        WireText(wire, networkAddress);
        wire.Fixed(networkPort);
    }
};

struct RequestValidateAccessTokenMessage : Engine::WireRecord<RequestValidateAccessTokenMessage> {
    std::string userId;
    std::string accessToken;

    void Transfer(auto& wire) {
        WireText(wire, userId);
        WireText(wire, accessToken);
    }
};

struct ResponseValidateAccessTokenMessage : Engine::WireRecord<ResponseValidateAccessTokenMessage> {
    UITextKeys message = UITextKeys::NONE;
    std::string userId;
    /// The token to keep from now on.
    std::string accessToken;
    int64_t unbanTime = 0;

    void Transfer(auto& wire) {
        Code(wire, message);
        WireText(wire, userId);
        WireText(wire, accessToken);
        wire.Packed(unbanTime);
    }
};

/// The central server's entry for one logged-in user. The connection stays local and is never written.
struct CentralUserPeerInfo : Engine::WireRecord<CentralUserPeerInfo> {
    Engine::ConnectionId connectionId = 0;
    std::string userId;
    std::string accessToken;

    void Transfer(auto& wire) {
        WireText(wire, userId);
        WireText(wire, accessToken);
    }
};

/// The reason at the start of a disconnect block, and NONE for an empty or missing one. Later bytes are ignored.
UITextKeys ReadDisconnectReason(Engine::ByteSpan block);
/// A disconnect block that holds just the reason.
std::vector<uint8_t> WriteDisconnectReason(UITextKeys reason);

namespace MMORequests {

using Engine::EmptyMessage, Engine::RequestType;

inline constexpr RequestType<RequestUserLoginMessage, ResponseUserLoginMessage> UserLogin{
    MMORequestTypes::RequestUserLogin};
inline constexpr RequestType<RequestUserRegisterMessage, ResponseUserRegisterMessage> UserRegister{
    MMORequestTypes::RequestUserRegister};
inline constexpr RequestType<EmptyMessage, EmptyMessage> UserLogout{MMORequestTypes::RequestUserLogout};
inline constexpr RequestType<EmptyMessage, ResponseCharactersMessage> Characters{MMORequestTypes::RequestCharacters};
inline constexpr RequestType<RequestCreateCharacterMessage, ResponseCreateCharacterMessage> CreateCharacter{
    MMORequestTypes::RequestCreateCharacter};
inline constexpr RequestType<RequestDeleteCharacterMessage, ResponseDeleteCharacterMessage> DeleteCharacter{
    MMORequestTypes::RequestDeleteCharacter};
inline constexpr RequestType<RequestSelectCharacterMessage, ResponseSelectCharacterMessage> SelectCharacter{
    MMORequestTypes::RequestSelectCharacter};
inline constexpr RequestType<RequestValidateAccessTokenMessage, ResponseValidateAccessTokenMessage> ValidateAccessToken{
    MMORequestTypes::RequestValidateAccessToken};

} // namespace MMORequests

} // namespace Orvane::MMO

namespace Orvane::MMO {

/// A block of bytes behind its length.
void WriteByteBlock(WireWriter& writer, Engine::ByteSpan block);
std::vector<uint8_t> ReadByteBlock(WireReader& reader);

} // namespace Orvane::MMO
