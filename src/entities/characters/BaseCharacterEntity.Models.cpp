/*
 * Keeps what a character shows in step with its state: up to two models, a name plate, a chat
 * bubble and attached objects. UpdateModels runs once per entity update and adds the frame's time
 * to _unanimatedSeconds; AnimateModels spends that sum, so frames without animation lose no time.
 * Changes of equipment only raise a stale flag, which is settled after the animation. The UI
 * methods replace what they made before, so calling them again leaves no duplicates.
 */
#include "entities/characters/BaseCharacterEntity.h"
#include "combat/hits/ILagCompensationManager.h"
#include "core/presentation/IChatBubble.h"
#include "core/presentation/INamePlate.h"
#include "engine/scene/Application.h"
#include "entities/models/CharacterModelManager.h"
#include "models/BaseCharacterModel.h"
#include "network/BaseGameNetworkManager.h"

namespace Orvane {
namespace {

// The local position is zeroed, so the copy sits on its anchor whatever position the prefab was
// saved with.
SceneObject* InstantiateAt(const SceneObject& prefab, SceneObject* anchor) {
    return Instantiate(prefab, {.parent = anchor, .prepare = [](SceneObject& copy) { copy.SetLocalPosition({}); }});
}

/// Whether the hit boxes are recorded in this frame, or there is no record to keep to.
bool IsHitBoxRecordDue() {
    // A missing manager or missing lag compensation gives true, which makes the caller animate in
    // every frame.
    const BaseGameNetworkManager* manager = BaseGameNetworkManager::Singleton();
    const ILagCompensationManager* lagCompensation = manager ? manager->LagCompensationManager() : nullptr;
    return !lagCompensation || lagCompensation->ShouldStoreHitBoxesTransformHistory();
}

} // namespace

GameEntityModel* BaseCharacterEntity::Model() const {
    return CharacterModel();
}

BaseCharacterModel* BaseCharacterEntity::CharacterModel() const {
    return _modelManager ? _modelManager->ActiveTpsModel() : nullptr;
}

BaseCharacterModel* BaseCharacterEntity::FpsModel() const {
    return _modelManager ? _modelManager->ActiveFpsModel() : nullptr;
}

// Passing None leaves sprinting, walking, crouching and crawling out of the ratio, while swimming
// and the action rate stay in. With a base speed of 4, a cached speed of 5 and an attack rate of
// 0.5, the result is 2.5 / 4 = 0.625. A base speed of zero gives 1 and avoids the division.
float BaseCharacterEntity::MoveAnimationSpeedMultiplier() const {
    const float baseSpeed = _cache.BaseMoveSpeed();
    return baseSpeed > 0 ? GetMoveSpeed(GetMovementState(), ExtraMovementState::None) / baseSpeed : 1;
}

void BaseCharacterEntity::ForEachVisibleModel(const std::function<void(BaseCharacterModel&)>& action) const {
    for (BaseCharacterModel* shown : {CharacterModel(), IsOwnerClient() ? FpsModel() : nullptr}) {
        if (shown && shown->Owner().IsActiveSelf())
            action(*shown);
    }
}

void BaseCharacterEntity::PlayJumpAnimation() {
    ForEachVisibleModel(&BaseCharacterModel::PlayJumpAnimation);
}

void BaseCharacterEntity::PlayPickupAnimation() {
    ForEachVisibleModel(&BaseCharacterModel::PlayPickupAnimation);
}

void BaseCharacterEntity::PlayHitAnimation() {
    ForEachVisibleModel(&BaseCharacterModel::PlayHitAnimation);
}

void BaseCharacterEntity::SetModelIsDead(bool isDead) {
    ForEachVisibleModel([isDead](BaseCharacterModel& shown) { shown.SetIsDead(isDead); });
}

// Inactive models are dressed too, unlike in ForEachVisibleModel, so a model that is shown later
// already wears the right items.
void BaseCharacterEntity::SetEquipItemsModels() {
    for (BaseCharacterModel* shown : {CharacterModel(), IsOwnerClient() ? FpsModel() : nullptr}) {
        if (shown)
            shown->SetEquipItems(_equipItems, _selectableWeaponSets, EquipWeaponSet(), IsWeaponsSheathed());
    }
}

void BaseCharacterEntity::UpdateModels(float deltaTime) {
    _modelManager->UpdatePassengingVehicle(PassengingVehicleType(), PassengingVehicleSeatIndex());
    _modelManager->SetIsHide(CharacterModelManager::HIDE_SETTER_ENTITY, IsHide());
    // After three skipped frames of 0.02 s, a fourth that animates advances the models by 0.08 s.
    _unanimatedSeconds += deltaTime;
    if (AnimatesModelsThisFrame())
        AnimateModels();
    // The flag is cleared before the call, so several changes in a frame cost one rebuild, and a
    // change raised during the rebuild is kept for the next update.
    if (std::exchange(_areEquipmentModelsStale, false))
        SetEquipItemsModels();
}

bool BaseCharacterEntity::AnimatesModelsThisFrame() const {
    // Without a screen nobody sees a move animation: the rules read a model's pose only where a bone carries a hit
    // box or moves the character, when the hit boxes are recorded, and when a socket is read (which catches up).
    if (Engine::Application::HasGraphics() || IsHitBoxRecordDue())
        return true;
    const auto isPosedEveryFrame = [](const BaseCharacterModel* model) {
        return model && model->IsPosedEveryFrameWithoutScreen();
    };
    return isPosedEveryFrame(CharacterModel()) || (IsOwnerClient() && isPosedEveryFrame(FpsModel()));
}

void BaseCharacterEntity::AnimateModels() {
    // The sum is taken once and reset, so both models advance by the same time and a second call
    // in this frame would add none.
    const float deltaTime = std::exchange(_unanimatedSeconds, 0.f);
    const auto animate = [&](BaseCharacterModel& shown) {
        shown.SetIsDead(IsDead());
        shown.SetMoveAnimationSpeedMultiplier(MoveAnimationSpeedMultiplier());
        shown.SetMovementState(GetMovementState(), GetExtraMovementState(), Direction2D(), _cache.FreezeAnimation());
        shown.UpdateAnimation(deltaTime);
    };
    if (CharacterModel() && UpdatesAnimation())
        animate(*CharacterModel());
    if (FpsModel() && IsOwnerClient() && FpsModel()->Owner().IsActiveSelf())
        animate(*FpsModel());
}

// For readers of a pose between updates. Nothing pending means that the models already stand at
// the current time, so repeated calls cost little.
void BaseCharacterEntity::BringModelsUpToDate() {
    if (_unanimatedSeconds > 0)
        AnimateModels();
}

void BaseCharacterEntity::InstantiateUI(const SceneObject* prefab) {
    if (!prefab)
        return;
    // The old plate goes first, but only once a prefab is known: a null prefab leaves the present
    // plate in place.
    Destroy(_namePlate);
    _namePlate = InstantiateAt(*prefab, characterUiTransform);
    if (auto* plate = _namePlate->GetComponent<INamePlate>())
        plate->ShowEntity(*this);
}

void BaseCharacterEntity::InstantiateChatBubble(const SceneObject* prefab, const ChatMessage& chatMessage,
                                                float destroyDelay) {
    if (!prefab)
        return;
    Destroy(_chatBubble);
    _chatBubble = InstantiateAt(*prefab, chatBubbleTransform);
    if (auto* bubble = _chatBubble->GetComponent<IChatBubble>())
        bubble->ShowChatMessage(chatMessage);
    // This removal is timed; a newer message removes the bubble earlier, through the immediate
    // Destroy above.
    Destroy(_chatBubble, destroyDelay);
}

void BaseCharacterEntity::InstantiateAttachments(const std::vector<SceneObject*>& objects,
                                                 const std::vector<SceneObject*>& miniMapObjects,
                                                 const AssetRef<SceneObject>& namePlate) {
    // A character from the map is set up again each time it comes back.
    for (SceneObject* old : std::exchange(_attachments, {}))
        Destroy(old);
    const auto attach = [this](const std::vector<SceneObject*>& prefabs, SceneObject* anchor) {
        for (const SceneObject* prefab : prefabs) {
            if (prefab)
                _attachments.emplace_back(Instantiate(*prefab, anchor->Position(), anchor->Rotation(), anchor));
        }
    };
    // General objects hang on the character itself and map objects on their own anchor. Both kinds
    // land in _attachments, so the next setup removes them together.
    attach(objects, &Owner());
    attach(miniMapObjects, miniMapUiTransform);
    InstantiateUI(namePlate.Get());
}

} // namespace Orvane
