/*
 * Ties the local player to the character they play, with its HUD, its selected and targeted
 * entities and the preview of a building being placed. GameInstance holds the playing character,
 * and the helpers here read it afresh on each call. A change of character runs Desetup for the
 * outgoing one, stores the new one and then runs Setup, which creates the HUD. Requests to build,
 * destroy, lock or set a password go to the server through the character's building component,
 * while activation is called on the building itself. The HUD and the aim controllers are optional,
 * so each use of them checks for null first.
 */
#include "control/BasePlayerCharacterController.h"

#include "core/DevExtUtils.h"
#include "core/localization/LanguageManager.h"
#include "core/presentation/IGlobalDialogs.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "ui/shell/hud/BaseUISceneGameplay.h"
#include "world/buildings/BuildingArea.h"
#include "world/buildings/BuildingEntity.h"
#include "world/buildings/PlayerCharacterBuildingComponent.h"

namespace Orvane {
namespace {

/// A pooled entity outlives its despawning, and would come back as another.
ITargetableEntity* IfInWorld(ITargetableEntity* entity) {
    // A null entity, one without a scene object and one whose object is inactive all end up as
    // null here.
    const SceneObject* object = IsNull(entity) ? nullptr : entity->EntityTransform();
    return object && object->IsActive() ? entity : nullptr;
}

// The two interfaces are unrelated as far as this function needs to know, hence the dynamic cast.
// It yields null for a null entity, so the result of IfInWorld can be passed straight in.
BaseGameEntity* GameEntityOf(ITargetableEntity* entity) {
    const auto* part = dynamic_cast<IGameEntity*>(entity);
    return part ? part->Entity() : nullptr;
}

} // namespace

void BasePlayerCharacterController::Describe(TypeBuilder<BasePlayerCharacterController>& type) {
    type.Order(PLAYER_CONTROLLER_ORDER);
}

GameInstance& BasePlayerCharacterController::CurrentGameInstance() {
    return *Ref(GameInstance::Singleton());
}

BasePlayerCharacterEntity* BasePlayerCharacterController::PlayingCharacterEntity() const {
    return GameInstance::PlayingCharacterEntity();
}

BasePlayerCharacterEntity& BasePlayerCharacterController::Character() {
    return *Ref(GameInstance::PlayingCharacterEntity());
}

// The existence test must come first, because Character() throws when nobody is being played.
bool BasePlayerCharacterController::HasOwnCharacter() {
    return GameInstance::PlayingCharacterEntity() && Character().IsOwnerClient();
}

SceneObject& BasePlayerCharacterController::CameraTargetTransform() {
    return *Character().CameraTargetTransform();
}

SceneObject& BasePlayerCharacterController::EntityTransform() {
    return Character().Owner();
}

SceneObject& BasePlayerCharacterController::MovementTransform() {
    return *Character().MovementTransform();
}

float BasePlayerCharacterController::StoppingDistance() {
    return Character().StoppingDistance();
}

// The static entries are set before the "Awake" extension methods run, so those can already reach
// this controller through them. A controller created later replaces this one in all three.
void BasePlayerCharacterController::OnCreate() {
    _singleton = this;
    IPlayerController::Current = this;
    IAiming::Current = this;
    DevExtUtils::InvokeInstanceDevExtMethods(this, "Awake");
}

// Desetup is virtual and runs here rather than in a destructor, so a subclass's override still
// takes part. The character passed to it may be null.
void BasePlayerCharacterController::OnDestroy() {
    Desetup(PlayingCharacterEntity());
    DestroyConstructingBuilding();
    DevExtUtils::InvokeInstanceDevExtMethods(this, "OnDestroy");
}

// A refused character leaves the current one and its HUD untouched. Passing the character already
// being played is not refused: its HUD is taken down and built again.
void BasePlayerCharacterController::SetPlayingCharacterEntity(BasePlayerCharacterEntity* characterEntity) {
    if (!characterEntity || !characterEntity->IsOwnerClient())
        return;
    // This has to precede SetPlayingCharacter, since afterwards PlayingCharacterEntity() would
    // return the new character and the HUD would be detached from the wrong one.
    Desetup(PlayingCharacterEntity());
    GameInstance::SetPlayingCharacter(characterEntity);
    // The storage opened under the previous character must not count as open for the next.
    GameInstance::OpenedStorageType = StorageType::None;
    GameInstance::OpenedStorageOwnerId.clear();
    Setup(characterEntity);
}

void BasePlayerCharacterController::Setup(BasePlayerCharacterEntity* characterEntity) {
    if (const SceneObject* prefab = CurrentGameInstance().UISceneGameplayPrefab().Get())
        _uiSceneGameplay = Instantiate(*prefab)->GetComponent<BaseUISceneGameplay>();
    if (_uiSceneGameplay && characterEntity)
        _uiSceneGameplay->OnControllerSetup(*characterEntity);
    // Raised last, and also when there is no HUD prefab, so listeners find the HUD in place if
    // there is one.
    onSetup.Raise(*this);
}

void BasePlayerCharacterController::Desetup(BasePlayerCharacterEntity* characterEntity) {
    // The field is emptied before the HUD is told and destroyed, so UISceneGameplay() is already
    // null for code that runs meanwhile, and a second call finds nothing to destroy. The event
    // below is raised in either case.
    if (BaseUISceneGameplay* hud = std::exchange(_uiSceneGameplay, nullptr)) {
        if (characterEntity)
            hud->OnControllerDesetup(*characterEntity);
        Destroy(&hud->Owner());
    }
    onDesetup.Raise(*this);
}

// The filter is applied on every read and the stored reference is left as it is, so code here
// should go through this getter rather than the field.
ITargetableEntity* BasePlayerCharacterController::SelectedEntity() const {
    return IfInWorld(_selectedEntity);
}

BaseGameEntity* BasePlayerCharacterController::SelectedGameEntity() const {
    return GameEntityOf(SelectedEntity());
}

uint32_t BasePlayerCharacterController::SelectedGameEntityObjectId() const {
    return GetObjectId(SelectedGameEntity());
}

ITargetableEntity* BasePlayerCharacterController::TargetEntity() const {
    return IfInWorld(_targetEntity);
}

BaseGameEntity* BasePlayerCharacterController::TargetGameEntity() const {
    return GameEntityOf(TargetEntity());
}

uint32_t BasePlayerCharacterController::TargetGameEntityObjectId() const {
    return GetObjectId(TargetGameEntity());
}

BuildingEntity* BasePlayerCharacterController::TargetBuildingEntity() const {
    return Cast<BuildingEntity>(TargetGameEntity());
}

// Only one preview exists at a time, so the earlier one is removed before its reference is
// overwritten. A prefab called "Wall" gives a preview called "Wall(Constructing)".
BuildingEntity* BasePlayerCharacterController::InstantiateConstructingBuilding(const BuildingEntity& prefab) {
    DestroyConstructingBuilding();
    BuildingEntity* preview = Instantiate(prefab);
    // Stored before build mode is set up, so ConstructingBuildingEntity() already returns the
    // preview during that call.
    _constructingBuildingEntity = preview;
    preview->Owner().SetName(prefab.Owner().Name() + "(Constructing)");
    preview->SetupAsBuildMode(PlayingCharacterEntity());
    return preview;
}

// Does nothing without a preview, which lets the other methods call it unconditionally.
void BasePlayerCharacterController::DestroyConstructingBuilding() {
    if (const BuildingEntity* preview = std::exchange(_constructingBuildingEntity, nullptr))
        Destroy(&preview->Owner());
}

void BasePlayerCharacterController::ConfirmBuild() {
    if (const BuildingEntity* preview = ConstructingBuildingEntity(); preview && preview->CanBuild()) {
        const BuildingArea* area = preview->aim.buildingArea;
        // Position, angles and area are read from the preview, so the request must be sent before
        // the preview is destroyed. An area id of 0 says that it stands on no building area. The
        // item is named by its index in the carried items, as UseCarriedItem stored it.
        Character().Building()->CallServerConstructBuilding(_buildingItemIndex, preview->Owner().Position(),
                                                            preview->Owner().EulerAngles(),
                                                            area ? area->GetEntityObjectId() : 0);
    }
    DestroyConstructingBuilding();
}

// Shared course of the building orders: `act` gets the object id, then the target is cleared. For
// null it returns before deselecting, so the current target stays.
void BasePlayerCharacterController::ActOnBuilding(BuildingEntity* building, auto act) {
    if (!building)
        return;
    act(building->ObjectId());
    DeselectBuilding();
}

void BasePlayerCharacterController::DestroyBuilding(BuildingEntity* targetBuildingEntity) {
    ActOnBuilding(targetBuildingEntity, [](uint32_t id) { Character().Building()->CallServerDestroyBuilding(id); });
}

void BasePlayerCharacterController::LockBuilding(BuildingEntity* targetBuildingEntity) {
    ActOnBuilding(targetBuildingEntity, [](uint32_t id) { Character().Building()->CallServerLockBuilding(id); });
}

void BasePlayerCharacterController::UnlockBuilding(BuildingEntity* targetBuildingEntity) {
    ActOnBuilding(targetBuildingEntity, [](uint32_t id) { Character().Building()->CallServerUnlockBuilding(id); });
}

void BasePlayerCharacterController::ActivateBuilding(BuildingEntity* targetBuildingEntity) {
    // The id is ignored because the entity is called directly, without a request through the
    // playing character.
    ActOnBuilding(targetBuildingEntity, [&](uint32_t) { targetBuildingEntity->OnActivate(); });
}

void BasePlayerCharacterController::SetBuildingPassword(BuildingEntity* targetBuildingEntity) {
    // The building is deselected once the dialog has been requested, not when the player confirms,
    // and also when no dialog service exists.
    ActOnBuilding(targetBuildingEntity, [&](uint32_t id) {
        if (!IGlobalDialogs::Current)
            return;
        // Confirmation can come much later, so the lambda keeps the id by value instead of the
        // entity, which may have left the world. The character is checked again for the same
        // reason, as Character() would throw without one.
        const auto send = [id](const std::string& password) {
            if (HasOwnCharacter())
                Character().Building()->CallServerSetBuildingPassword(id, password);
        };
        const std::string title = LanguageManager::GetText(UITextKeys::UI_SET_BUILDING_PASSWORD);
        IGlobalDialogs::Current->AskForPassword(
            {.title = title,
             .description = LanguageManager::GetText(UITextKeys::UI_SET_BUILDING_PASSWORD_DESCRIPTION),
             .placeholder = title,
             .contentType = targetBuildingEntity->passwordContentType,
             .characterLimit = targetBuildingEntity->passwordLength,
             .onConfirm = send});
    });
}

// Without a HUD, a preview that can be built stays in place and no dialog appears.
void BasePlayerCharacterController::ShowConstructBuildingDialog() {
    if (!_constructingBuildingEntity || !_constructingBuildingEntity->CanBuild()) {
        DestroyConstructingBuilding();
        HideConstructBuildingDialog();
    } else if (_uiSceneGameplay) {
        _uiSceneGameplay->ShowConstructBuildingDialog(_constructingBuildingEntity);
    }
}

void BasePlayerCharacterController::HideConstructBuildingDialog() const {
    if (_uiSceneGameplay)
        _uiSceneGameplay->HideConstructBuildingDialog();
}

void BasePlayerCharacterController::ShowCurrentBuildingDialog() const {
    if (_uiSceneGameplay)
        _uiSceneGameplay->ShowCurrentBuildingDialog(TargetBuildingEntity());
}

void BasePlayerCharacterController::HideCurrentBuildingDialog() const {
    if (_uiSceneGameplay)
        _uiSceneGameplay->HideCurrentBuildingDialog();
}

void BasePlayerCharacterController::ShowItemsContainerDialog(ItemsContainerEntity& itemsContainerEntity) const {
    if (_uiSceneGameplay)
        _uiSceneGameplay->ShowItemsContainerDialog(&itemsContainerEntity);
}

void BasePlayerCharacterController::HideItemsContainerDialog() const {
    if (_uiSceneGameplay)
        _uiSceneGameplay->HideItemsContainerDialog();
}

void BasePlayerCharacterController::HideNpcDialog() const {
    if (_uiSceneGameplay)
        _uiSceneGameplay->HideNpcDialog();
}

// Without an aim controller or an own character the result is a default AimPosition.
AimPosition BasePlayerCharacterController::UpdateAreaSkillAim(Vector2 aimAxes, BaseAreaSkill& skill, int skillLevel) {
    if (!_areaSkillAimController || !HasOwnCharacter())
        return {};
    return _areaSkillAimController->UpdateAimControls(aimAxes, skill, skillLevel);
}

// Needs no character, unlike the update, so aiming can still be ended after the character is gone.
void BasePlayerCharacterController::FinishAreaSkillAim(bool isCancel) {
    if (_areaSkillAimController)
        _areaSkillAimController->FinishAimControls(isCancel);
}

AimPosition BasePlayerCharacterController::UpdateBuildAim(Vector2 aimAxes, BuildingEntity* buildingTemplate) {
    if (!_buildAimController || !buildingTemplate || !HasOwnCharacter())
        return {};
    return _buildAimController->UpdateAimControls(aimAxes, *buildingTemplate);
}

void BasePlayerCharacterController::FinishBuildAim(bool isCancel) {
    if (_buildAimController)
        _buildAimController->FinishAimControls(isCancel);
}

} // namespace Orvane
