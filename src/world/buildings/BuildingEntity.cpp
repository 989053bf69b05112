/*
 * Carries a building through its life: setup, countdown, damage, destruction, and the tie to its
 * parent. An expired lifetime, deadly damage and a destroyed parent all lead to Destroy on the
 * server, which drops the items and starts the delayed removal. OnNetworkDestroy then passes the
 * destruction on to the children. In the preview, EntityLateUpdate instead snaps the copy and
 * colours its materials by CanBuild.
 */
#include "world/buildings/BuildingEntity.h"

#include "combat/rules/BaseGameplayRule.h"
#include "core/localization/LanguageManager.h"
#include "core/presentation/IWorldScreens.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/items/BaseItem.h"
#include "network/BaseGameNetworkManager.h"
#include "network/handlers/ServerBuildingHandlersExtensions.h"
#include "world/buildings/BuildingMaterial.h"
#include "world/buildings/PlayerCharacterBuildingComponent.h"
#include "world/loot/ItemDropEntity.h"

namespace Orvane {

void BuildingEntity::Describe(TypeBuilder<BuildingEntity>& type) {
    type.Base<DamageableEntity>();
    type.Field("canBuildOnAnySurface", &BuildingEntity::canBuildOnAnySurface);
    type.Field("limitSurfaceHitNormalAngle", &BuildingEntity::limitSurfaceHitNormalAngle);
    type.Field("limitSurfaceHitNormalAngleMin", &BuildingEntity::limitSurfaceHitNormalAngleMin);
    type.Field("limitSurfaceHitNormalAngleMax", &BuildingEntity::limitSurfaceHitNormalAngleMax);
    type.Field("buildingType", &BuildingEntity::buildingType);
    type.Field("buildingTypes", &BuildingEntity::buildingTypes);
    type.Field("buildDistance", &BuildingEntity::buildDistance);
    type.Field("destroyWhenParentDestroyed", &BuildingEntity::destroyWhenParentDestroyed);
    type.Field("notBeingSelectedOnClick", &BuildingEntity::notBeingSelectedOnClick);
    type.Field("maxHp", &BuildingEntity::maxHp);
    type.Field("lifeTime", &BuildingEntity::lifeTime);
    type.Field("droppingItems", &BuildingEntity::droppingItems);
    type.Field("destroyDelay", &BuildingEntity::destroyDelay);
    type.Field("passwordContentType", &BuildingEntity::passwordContentType);
    type.Field("passwordLength", &BuildingEntity::passwordLength);
    type.Field("onBuildingDestroy", &BuildingEntity::onBuildingDestroy);
    type.Field("onBuildingConstruct", &BuildingEntity::onBuildingConstruct);
}

// Null is nobody's creator, so callers may pass a missing builder.
bool BuildingEntity::IsCreator(const IPlayerCharacterData* playerCharacter) const {
    return playerCharacter && IsCreator(playerCharacter->Id());
}

void BuildingEntity::Destroy() {
    if (!IsServer())
        return;
    SetCurrentHp(0);
    // The building stays in the world for `destroyDelay`, and Destroy can be called again in that
    // time. The flag makes the event, the drops and the removal happen once.
    if (std::exchange(_isDestroyed, true))
        return;
    CallAllOnBuildingDestroy();
    for (const auto& [item, amount] : droppingItems) {
        if (item && amount > 0)
            DropOnGround(CharacterItem::Create(*item, 1, amount), RewardGivenType::BuildingDestroyed);
    }
    DropContents();
    NetworkDestroy(destroyDelay);
}

void BuildingEntity::PrepareRelatesData() {
    DamageableEntity::PrepareRelatesData();
    GameInstance::AddItems(droppingItems);
}

float BuildingEntity::GetActivatableDistance() const {
    return CurrentGameInstance()->conversationDistance;
}

void BuildingEntity::OnHoldActivate() {
    if (IWorldScreens::Current)
        IWorldScreens::Current->ShowCurrentBuildingDialog(*this);
}

void BuildingEntity::EntityAwake() {
    DamageableEntity::EntityAwake();
    Owner().SetTag(CurrentGameInstance()->buildingTag);
    Owner().SetLayer(CurrentGameInstance()->buildingLayer);
    isStaticHitBoxes = true;
    // Placement checks read only the list, so the older single type is moved into it. A type that
    // the list already has is not added twice.
    if (!buildingType.empty() && !Contains(buildingTypes, buildingType))
        buildingTypes.push_back(std::exchange(buildingType, {}));
}

void BuildingEntity::OnSetup() {
    DamageableEntity::OnSetup();
    // Clearing the flag lets an instance that is set up again be destroyed again.
    _isDestroyed = false;
    ForgetParent();
    // A new parent id makes EntityLateUpdate search again, since the parent found before may no
    // longer be the right one.
    _parentId.onChange.Add(this, &BuildingEntity::ForgetParent);
}

void BuildingEntity::EntityUpdate() {
    DamageableEntity::EntityUpdate();
    // `lifeTime` only says whether time runs out at all. The seconds left are in
    // `_remainsLifeTime`, which has to be filled through SetRemainsLifeTime before the first
    // update, or the building expires at once.
    if (!IsServer() || !IsSpawned() || lifeTime <= 0)
        return;
    const float remaining = _remainsLifeTime - Time::DeltaTime();
    // The stored time stops at 0 while the test uses the unclamped value: 0.01 left and a frame of
    // 0.02 give -0.01, so 0 is stored and the building is destroyed.
    _remainsLifeTime = std::max(remaining, 0.0f);
    if (remaining < 0)
        Destroy();
}

void BuildingEntity::EntityLateUpdate() {
    DamageableEntity::EntityLateUpdate();
    if (_isBuildMode) {
        // Snapping comes first, so that CanBuild judges the pose that the player sees.
        UpdateBuildingAreaSnapping();
        const auto look = CanBuild() ? BuildingMaterial::State::CanBuild : BuildingMaterial::State::CannotBuild;
        for (BuildingMaterial* material : _buildingMaterials) {
            if (material)
                material->SetCurrentState(look);
        }
    } else if (IsServer() && !_isParentFound) {
        // This is tried each frame until the parent turns up.
        FindParent();
    }
}

void BuildingEntity::OnNetworkDestroy(uint8_t reason) {
    DamageableEntity::OnNetworkDestroy(reason);
    // Other reasons for the object's disappearance do not mean that the building is gone for good,
    // so children and the game manager are left alone.
    if (reason != Engine::DestroyReason::DESTROYED || !IsServer())
        return;
    // Children are added to the set but not taken out when they get another parent, so each
    // child's current parent id is checked. A child goes through its own Destroy, with its own
    // drops and delay: with delays of 2, a parent destroyed at 0 s leaves at 2 s and its child at
    // 4 s.
    for (BuildingEntity* child : std::exchange(_children, {})) {
        if (child && child->IsSpawned() && child->destroyWhenParentDestroyed && child->ParentId() == Id())
            child->Destroy();
    }
    CurrentGameManager()->DestroyBuildingEntity(Id());
}

DamageOutcome BuildingEntity::ApplyReceiveDamage(const DamageHit& hit) {
    float damage = 0;
    // One amount is rolled per element with the hit's own seed, and the sum goes to the gameplay
    // rule: rolls of 10 and 5 pass on 15.
    for (const auto& [element, range] : hit.damageAmounts)
        damage += range.Random(hit.randomSeed);
    // The floor of 0 keeps a negative result from healing the building.
    const int32_t totalDamage = std::max(CurrentGameplayRule()->GetTotalDamage(hit, *this, damage), 0);
    SetCurrentHp(CurrentHp() - totalDamage);
    return {CombatAmountType::NormalDamage, totalDamage};
}

void BuildingEntity::ReceivedDamage(const DamageHit& hit, DamageOutcome outcome) {
    DamageableEntity::ReceivedDamage(hit, outcome);
    // A miss cannot destroy the building, even one that is already at 0 health.
    if (outcome.combatAmountType != CombatAmountType::Miss && IsDead())
        Destroy();
}

void BuildingEntity::RequestOpening(OpenCall call) {
    // The password may be entered much later, so the callback keeps the object id instead of the
    // building, and looks up the playing character only when it runs.
    const auto open = [call, objectId = ObjectId()](const std::string& password) {
        if (BasePlayerCharacterEntity* player = GameInstance::PlayingCharacterEntity())
            (player->Building()->*call)(objectId, password);
    };
    // An unlocked building is opened at once with an empty password. If a password is needed but
    // there are no dialogs to ask for it, nothing is sent.
    if (!NeedsPassword()) {
        open({});
    } else if (IGlobalDialogs::Current) {
        const std::string title = LanguageManager::GetText(UITextKeys::UI_ENTER_BUILDING_PASSWORD);
        const std::string description = LanguageManager::GetText(UITextKeys::UI_ENTER_BUILDING_PASSWORD_DESCRIPTION);
        IGlobalDialogs::Current->AskForPassword({title, description, title, passwordContentType, passwordLength, open});
    }
}

void BuildingEntity::DropOnGround(const CharacterItemPtr& item, RewardGivenType givenType) {
    ItemDropEntity::DropItem(*this, givenType, item, {});
}

void BuildingEntity::FindParent() {
    // Saved buildings come back in any order, so the parent may not be there yet.
    if (_parentId->empty())
        return;
    // The flag is set only on success, so a failed search is repeated. AddChildren is what later
    // lets the parent take this building down with it.
    if (auto* parent = TryGetBuilding<BuildingEntity>(*GameInstance::ServerBuildingHandlers, _parentId)) {
        _isParentFound = true;
        parent->AddChildren(*this);
    }
}

} // namespace Orvane
