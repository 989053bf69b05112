/*
 * Manages a model's identity, its look in each visible state and the effects placed on it. Ids
 * come from one counter shared by all models and also key the cached animation tables, so both are
 * reset together. OnCreate finds the entity and an audio source and indexes the effect sockets by
 * name; InstantiateEffect relies on that index, so effects find no socket before it has run. A
 * change of visible state toggles parts first and then swaps materials.
 */
#include "models/GameEntityModel.h"

#include "combat/effects/GameEffect.h"
#include "core/SceneUtils.h"
#include "core/helpers/LayerHelpers.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/Drawable.h"
#include "entities/BaseGameEntity.h"
#include "models/CacheAnimationsManager.h"
#include "models/GameEffectPoolContainer.h"
#include "models/ObjectLists.h"

namespace Orvane {
namespace {

// Raised before use, so the first id is 1 and anything below 1 means that a model has none.
int lastModelId = 0;

void ShowParts(std::span<const Ref<SceneObject>> objects, std::span<const Ref<Engine::Drawable>> renderers,
               bool isShown) {
    SetAllActive(objects, isShown);
    for (Engine::Drawable* renderer : renderers) {
        if (renderer)
            renderer->forcedOff = !isShown;
    }
}

} // namespace

void EffectContainer::Describe(TypeBuilder<EffectContainer>& type) {
    type.Field("effectSocket", &EffectContainer::effectSocket);
    type.Field("transform", &EffectContainer::transform);
}

void GameEntityModel::Describe(TypeBuilder<GameEntityModel>& type) {
    type.Field("id", &GameEntityModel::_id).CopyOnly();
    type.Field("visibleMaterials", &GameEntityModel::visibleMaterials);
    type.Field("invisibleMaterials", &GameEntityModel::invisibleMaterials);
    type.Field("fpsMaterials", &GameEntityModel::fpsMaterials);
    type.Field("hiddingObjects", &GameEntityModel::hiddingObjects);
    type.Field("hiddingRenderers", &GameEntityModel::hiddingRenderers);
    type.Field("fpsHiddingObjects", &GameEntityModel::fpsHiddingObjects);
    type.Field("fpsHiddingRenderers", &GameEntityModel::fpsHiddingRenderers);
    type.Field("genericAudioSource", &GameEntityModel::genericAudioSource);
    type.Field("effectContainers", &GameEntityModel::effectContainers);
    type.Field("setEffectLayerFollowEntity", &GameEntityModel::setEffectLayerFollowEntity);
    type.Field("effectLayer", &GameEntityModel::effectLayer);
}

int GameEntityModel::GeneratingId() {
    return lastModelId;
}

// The cache has to go along with the counter: the next model gets id 1 again and would otherwise
// pick up the tables of the earlier model 1.
void GameEntityModel::ResetIds() {
    lastModelId = 0;
    CacheAnimationsManager::Clear();
}

int GameEntityModel::Id() {
    if (_id < 1)
        AssignId();
    return _id;
}

void GameEntityModel::AssignId() {
    _id = ++lastModelId;
}

void GameEntityModel::SetVisibleState(EVisibleState visibleState) {
    // Stores the new state and compares the old one in a single step. A model starts as Visible,
    // so setting Visible first changes nothing and applies no materials.
    if (std::exchange(_visibleState, visibleState) == visibleState)
        return;
    // The two groups differ only in first-person view: Fps shows the first and hides the second,
    // Invisible hides both and Visible shows both.
    ShowParts(hiddingObjects, hiddingRenderers, visibleState != EVisibleState::Invisible);
    ShowParts(fpsHiddingObjects, fpsHiddingRenderers, visibleState == EVisibleState::Visible);
    switch (visibleState) {
    case EVisibleState::Visible:
        return ApplyMaterials(visibleMaterials);
    case EVisibleState::Invisible:
        // Goes through the virtual getter, so a subclass can supply other materials than the field
        // holds.
        return ApplyMaterials(InvisibleMaterials());
    case EVisibleState::Fps:
        return ApplyMaterials(fpsMaterials);
    }
}

void GameEntityModel::SetInvisibleMaterials(std::vector<MaterialCollection> materials) {
    invisibleMaterials = std::move(materials);
}

void GameEntityModel::SetEffectContainers(std::vector<EffectContainer> containers) {
    effectContainers = std::move(containers);
}

// Effects that are null, name no socket, name one the model lacks or yield no instance are
// skipped, so the result can be shorter than the input and its positions need not match.
std::vector<Ref<GameEffect>> GameEntityModel::InstantiateEffect(const std::vector<GameEffect*>& effects) {
    std::vector<Ref<GameEffect>> placed;
    for (GameEffect* effect : effects) {
        if (!effect || effect->effectSocket.empty())
            continue;
        const EffectContainer* socket = Find(CacheEffectContainers(), effect->effectSocket);
        GameEffect* instance = socket ? GameEffectPoolContainer{socket->transform, effect}.GetInstance() : nullptr;
        if (!instance)
            continue;
        // The layer is set on every use, because a pooled instance can come back with the layer
        // setup of its previous one.
        AssignLayer(instance->Owner(), setEffectLayerFollowEntity, effectLayer);
        AddingNewEffect(*instance);
        placed.emplace_back(instance);
    }
    return placed;
}

void GameEntityModel::OnCreate() {
    _entity = FindInParents<BaseGameEntity>();
    if (!genericAudioSource)
        genericAudioSource = GetComponent<Engine::AudioSource>();
    // Only reached when neither the field nor the object itself provides a source; a blend of 1
    // makes the new one fully positional.
    if (!genericAudioSource)
        genericAudioSource = AddComponent<Engine::AudioSource>([](auto& source) { source.spatialBlend = 1; });
    for (const EffectContainer& container : effectContainers) {
        if (container.transform)
            _cacheEffectContainers.try_emplace(container.effectSocket, container);
    }
}

void GameEntityModel::SetCacheEntity(BaseGameEntity* entity) {
    _entity = entity;
}

void GameEntityModel::AssignLayer(SceneObject& attached, bool followEntity, int fixedLayer) const {
    // A pooled effect may still be following the entity that had it last.
    auto* follower = followEntity ? attached.GetOrAddComponent<SetLayerFollowGameObject>()
                                  : attached.GetComponent<SetLayerFollowGameObject>();
    // Without following, or without an entity, the source is cleared, so that a reused follower
    // lets go of its earlier entity.
    if (follower)
        follower->source = followEntity && _entity ? &_entity->Owner() : nullptr;
    if (!followEntity)
        GenericUtils::SetLayerRecursively(&attached, fixedLayer, true);
}

} // namespace Orvane
