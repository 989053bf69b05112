#pragma once

#include "records/IPlayerCharacterData.h"

#include <cstdint>
#include <string>

namespace Orvane::MMO {

/// The central server's rules for new characters and the ids it makes.
class ICentralServerDataManager {
public:
    virtual ~ICentralServerDataManager() = default;

    virtual std::string GenerateCharacterId() = 0;
    virtual std::string GenerateMapSpawnRequestId() = 0;
    virtual bool CanCreateCharacter(int32_t dataId, int32_t entityId, int32_t factionId) = 0;
    virtual void SetNewPlayerCharacterData(IPlayerCharacterData& playerCharacterData, const std::string& characterName,
                                           int32_t dataId, int32_t entityId, int32_t factionId) = 0;
};

/// The rules of the game's own data: a known class and template, and an open faction when the game has factions.
class CentralServerDataManager : public ICentralServerDataManager {
public:
    static constexpr int ID_LENGTH = 16;

    /// 16 characters that cannot be guessed, from letters, digits, "_" and "-".
    std::string GenerateCharacterId() override;
    std::string GenerateMapSpawnRequestId() override;
    bool CanCreateCharacter(int32_t dataId, int32_t entityId, int32_t factionId) override;
    void SetNewPlayerCharacterData(IPlayerCharacterData& playerCharacterData, const std::string& characterName,
                                   int32_t dataId, int32_t entityId, int32_t factionId) override;
};

} // namespace Orvane::MMO
