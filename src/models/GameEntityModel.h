#pragma once

#include "core/settings/ObjectLayer.h"
#include "models/MaterialCollection.h"

namespace Orvane::Engine {
class AudioSource;
}

namespace Orvane {

class BaseGameEntity;
class GameEffect;

/// A named place on a model where effects appear, and which they follow.
struct EffectContainer {
    std::string effectSocket;
    Ref<SceneObject> transform;

    static void Describe(TypeBuilder<EffectContainer>& type);
};

/// The visible side of an entity: what it looks like when seen, hidden or seen from inside, and where its effects go.
class GameEntityModel : public Component {
public:
    enum class EVisibleState : uint8_t { Visible, Invisible, Fps };
    using EffectContainerMap = std::unordered_map<std::string, EffectContainer>;

    std::vector<MaterialCollection> visibleMaterials;
    std::vector<MaterialCollection> invisibleMaterials;
    std::vector<MaterialCollection> fpsMaterials;
    /// Hidden while the model is invisible.
    std::vector<Ref<SceneObject>> hiddingObjects;
    std::vector<Ref<Engine::Drawable>> hiddingRenderers;
    /// Hidden while the model is invisible or in first-person view.
    std::vector<Ref<SceneObject>> fpsHiddingObjects;
    std::vector<Ref<Engine::Drawable>> fpsHiddingRenderers;
    /// Plays the sounds of actions. One is made when it is left out.
    Ref<Engine::AudioSource> genericAudioSource;
    std::vector<EffectContainer> effectContainers;
    /// When false, effects are put on `effectLayer` once.
    bool setEffectLayerFollowEntity = true;
    ObjectLayer effectLayer;

    static void Describe(TypeBuilder<GameEntityModel>& type);

    /// The last id that was handed out.
    static int GeneratingId();
    /// Counts from 1 again, and forgets all that was cached under the old ids.
    static void ResetIds();

    /// Copies of a template share its id, and with it their animation tables. A model without one draws one here.
    int Id();
    void SetId(int id) { _id = id; }
    void AssignId();
    void UnassignId() { _id = 0; }

    /// Null for a model that belongs to no entity, such as a preview.
    BaseGameEntity* CacheEntity() const { return _entity; }
    Engine::AudioSource* GenericAudioSource() const { return genericAudioSource; }

    EVisibleState VisibleState() const { return _visibleState; }
    void SetVisibleState(EVisibleState visibleState);
    virtual const std::vector<MaterialCollection>& InvisibleMaterials() const { return invisibleMaterials; }
    virtual void SetInvisibleMaterials(std::vector<MaterialCollection> materials);

    virtual const std::vector<EffectContainer>& EffectContainers() const { return effectContainers; }
    virtual void SetEffectContainers(std::vector<EffectContainer> containers);
    /// The sockets by name, as they were when the model was created.
    virtual const EffectContainerMap& CacheEffectContainers() const { return _cacheEffectContainers; }
    /// Places a pooled copy of each effect whose socket the model has.
    std::vector<Ref<GameEffect>> InstantiateEffect(const std::vector<GameEffect*>& effects);

    /// The entity calls it every frame with unscaled time, for models that advance their own animation.
    virtual void UpdateAnimation(float deltaTime) {}

protected:
    void OnCreate() override;
    virtual void AddingNewEffect(GameEffect& newEffect) {}

    void SetCacheEntity(BaseGameEntity* entity);
    /// Keeps something that was attached to the model on the entity's layer, or puts it on a fixed one.
    void AssignLayer(SceneObject& attached, bool followEntity, int fixedLayer) const;

private:
    int _id = 0;
    EVisibleState _visibleState = EVisibleState::Visible;
    Ref<BaseGameEntity> _entity;
    EffectContainerMap _cacheEffectContainers;
};

} // namespace Orvane
