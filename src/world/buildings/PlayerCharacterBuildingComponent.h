#pragma once

#include "entities/BaseGameEntityComponent.h"
#include "gamedata/Forward.h"

namespace Orvane {

/// How a player asks the server to build, and to use buildings. Each sender returns whether it sent.
///
/// The server serves a caller who can act, stands at a building that is whole, and has nothing in between. Only its
/// creator may destroy a building or change its lock.
class PlayerCharacterBuildingComponent : public BaseNetworkedGameEntityComponent<BasePlayerCharacterEntity> {
public:
    /// `rotation` is in Euler angles. `parentObjectId` names the building that the new one stands on, or is 0.
    bool CallServerConstructBuilding(int32_t itemIndex, Vector3 position, Vector3 rotation, uint32_t parentObjectId);
    bool CallServerDestroyBuilding(uint32_t objectId);
    bool CallServerOpenStorage(uint32_t objectId, const std::string& password);
    bool CallServerOpenDoor(uint32_t objectId, const std::string& password);
    bool CallServerCloseDoor(uint32_t objectId);
    bool CallServerTurnOnCampFire(uint32_t objectId);
    bool CallServerTurnOffCampFire(uint32_t objectId);
    bool CallServerCraftItemByWorkbench(uint32_t objectId, int32_t dataId);
    bool CallServerSetBuildingPassword(uint32_t objectId, const std::string& password);
    bool CallServerLockBuilding(uint32_t objectId);
    bool CallServerUnlockBuilding(uint32_t objectId);

    /// The call by which the owning client builds, for a program that speaks for a character without a copy of it.
    const Engine::NetElement& ConstructCall() const { return _constructBuilding; }

private:
    using Self = PlayerCharacterBuildingComponent;

    void ServerConstructBuilding(int32_t itemIndex, Vector3 position, Vector3 rotation, uint32_t parentObjectId);
    void ServerDestroyBuilding(uint32_t objectId);
    void ServerOpenStorage(uint32_t objectId, const std::string& password);
    void ServerOpenDoor(uint32_t objectId, const std::string& password);
    void ServerCloseDoor(uint32_t objectId);
    void ServerTurnOnCampFire(uint32_t objectId);
    void ServerTurnOffCampFire(uint32_t objectId);
    void ServerCraftItemByWorkbench(uint32_t objectId, int32_t dataId);
    void ServerSetBuildingPassword(uint32_t objectId, const std::string& password);
    void ServerLockBuilding(uint32_t objectId) { SetLocked(objectId, true); }
    void ServerUnlockBuilding(uint32_t objectId) { SetLocked(objectId, false); }

    /// On the client. It shows the refusal.
    bool MayInteract(uint32_t objectId) const;
    UITextKeys Construct(int32_t itemIndex, Vector3 position, Vector3 rotation, uint32_t parentObjectId);
    void SetLocked(uint32_t objectId, bool isLocked);
    // These give null when the caller is refused, and tell it why.
    template <class Kind>
    Kind* FindUsable(uint32_t objectId) const;
    template <class Kind>
    Kind* FindUnlocked(uint32_t objectId, const std::string& password);
    BuildingEntity* FindOwn(uint32_t objectId) const;
    /// Hashing is slow, so a player may ask for only a few in a row and then one every few seconds.
    bool TakePasswordAttempt();

    /// The unscaled time at which all attempts will be available again.
    double _attemptsRestoredAt = 0;

    Engine::ServerCall<&Self::ServerConstructBuilding> _constructBuilding{this};
    Engine::ServerCall<&Self::ServerDestroyBuilding> _destroyBuilding{this};
    Engine::ServerCall<&Self::ServerOpenStorage> _openStorage{this};
    Engine::ServerCall<&Self::ServerOpenDoor> _openDoor{this};
    Engine::ServerCall<&Self::ServerCloseDoor> _closeDoor{this};
    Engine::ServerCall<&Self::ServerTurnOnCampFire> _turnOnCampFire{this};
    Engine::ServerCall<&Self::ServerTurnOffCampFire> _turnOffCampFire{this};
    Engine::ServerCall<&Self::ServerCraftItemByWorkbench> _craftItemByWorkbench{this};
    Engine::ServerCall<&Self::ServerSetBuildingPassword> _setBuildingPassword{this};
    Engine::ServerCall<&Self::ServerLockBuilding> _lockBuilding{this};
    Engine::ServerCall<&Self::ServerUnlockBuilding> _unlockBuilding{this};
};

} // namespace Orvane
