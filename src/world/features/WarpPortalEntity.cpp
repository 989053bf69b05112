/*
 * Decides who is warped, when and to which point. A portal either warps at once when a player's
 * collider enters, or shows its signals to the local player and waits for OnActivate. That asks
 * the server, where ActivateFor checks the distance. Both ways meet in EnterWarp, which picks the
 * destination and hands the move to the game manager.
 */
#include "world/features/WarpPortalEntity.h"

#include "engine/physics/Collider.h"
#include "engine/physics/ContactEvents.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/characters/Faction.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "network/BaseGameNetworkManager.h"
#include "world/Interaction.h"

namespace Orvane {
namespace {

BasePlayerCharacterEntity* PlayerBehind(const Engine::Collider& collider) {
    // Needs a GameInstance to exist. The tag is read from the collider's own object, while the
    // entity may sit on a parent, so a child collider without the player tag is ignored.
    const bool isPlayer = collider.Owner().Tag() == GameInstance::Singleton()->playerTag.Tag();
    return isPlayer ? collider.FindInParents<BasePlayerCharacterEntity>() : nullptr;
}

} // namespace

void WarpPortalEntity::Describe(TypeBuilder<WarpPortalEntity>& type) {
    type.Base<BaseGameEntity>();
    type.Field("warpSignals", &WarpPortalEntity::warpSignals);
    type.Field("warpImmediatelyWhenEnter", &WarpPortalEntity::warpImmediatelyWhenEnter);
    type.Field("warpPortalType", &WarpPortalEntity::warpPortalType);
    type.Field("warpToMapInfo", &WarpPortalEntity::warpToMapInfo);
    type.Field("warpToPosition", &WarpPortalEntity::warpToPosition);
    type.Field("warpOverrideRotation", &WarpPortalEntity::warpOverrideRotation);
    type.Field("warpToRotation", &WarpPortalEntity::warpToRotation);
    type.Field("warpPointsByCondition", &WarpPortalEntity::warpPointsByCondition);
}

void WarpPortalEntity::ActivateFor(BasePlayerCharacterEntity& playerCharacterEntity) {
    // The distance is checked only on this path. A warp from the trigger skips it, because contact
    // already proves that the player is there.
    if (Interaction::RequireReach(playerCharacterEntity, *this, GetActivatableDistance()))
        EnterWarp(playerCharacterEntity);
}

void WarpPortalEntity::EnterWarp(BasePlayerCharacterEntity& playerCharacterEntity) {
    if (playerCharacterEntity.IsDead())
        return;
    // Puts the portal's own fields in the same form as a conditional point, so that one call below
    // serves both.
    const WarpPointByCondition own{nullptr,        warpPortalType,       warpToMapInfo,
                                   warpToPosition, warpOverrideRotation, warpToRotation};
    // Null when no point fits the player's faction, and then the portal's own destination is used.
    const WarpPointByCondition* picked = PickPointForFaction(warpPointsByCondition, playerCharacterEntity.FactionId());
    const WarpPointByCondition& point = picked ? *picked : own;
    // The map is passed by its id, and a portal without one passes an empty id.
    CurrentGameManager()->WarpCharacter(point.warpPortalType, &playerCharacterEntity,
                                        point.warpToMapInfo ? point.warpToMapInfo->Id() : "", point.warpToPosition,
                                        point.warpOverrideRotation, point.warpToRotation);
}

float WarpPortalEntity::GetActivatableDistance() const {
    return CurrentGameInstance()->conversationDistance;
}

void WarpPortalEntity::OnActivate() {
    // Only sends a request for this portal's id. Nothing moves on the client here.
    if (BasePlayerCharacterEntity* player = GameInstance::PlayingCharacterEntity())
        player->CallServerEnterWarp(ObjectId());
}

void WarpPortalEntity::EntityAwake() {
    BaseGameEntity::EntityAwake();
    // Hidden at the start, whatever state the signals were saved in.
    ShowSignals(false);
    Engine::ContactEvents& contacts = Engine::ContactEvents::Of(Owner());
    contacts.onTriggerEnter.Add(this, &WarpPortalEntity::TriggerEnter);
    contacts.onTriggerExit.Add(this, &WarpPortalEntity::TriggerExit);
}

void WarpPortalEntity::TriggerEnter(const Engine::Collider& other) {
    BasePlayerCharacterEntity* player = PlayerBehind(other);
    if (!player)
        return;
    // The immediate warp runs on the server for whichever player enters. The signals belong to the
    // other kind of portal and react only to this machine's own player, so others walking in do
    // not light them.
    if (warpImmediatelyWhenEnter && IsServer())
        EnterWarp(*player);
    else if (!warpImmediatelyWhenEnter && player == GameInstance::PlayingCharacterEntity())
        ShowSignals(true);
}

void WarpPortalEntity::TriggerExit(const Engine::Collider& other) {
    const BasePlayerCharacterEntity* playing = GameInstance::PlayingCharacterEntity();
    // The null test on the playing character matters: PlayerBehind returns null for anything that
    // is not a player, and two nulls would compare equal. The singleton is tested before
    // PlayerBehind, which uses it unchecked.
    if (playing && GameInstance::Singleton() && PlayerBehind(other) == playing)
        ShowSignals(false);
}

void WarpPortalEntity::ShowSignals(bool isShown) const {
    for (SceneObject* signal : warpSignals) {
        // Empty entries in the list are skipped.
        if (signal)
            signal->SetActive(isShown);
    }
}

} // namespace Orvane
