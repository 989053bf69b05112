#pragma once

#include "core/Vocabulary.h"
#include "core/pooling/IPoolDescriptor.h"
#include "models/GameEffectPoolContainer.h"

namespace Orvane {

class BaseCharacterModel;
class GameEffect;

/// The behaviour of a piece of equipment's model: its muzzle flashes, where its missiles start, and events for content.
class BaseEquipmentEntity : public Component, public IPoolDescriptorCollection {
public:
    /// Effects among its own children; a launch plays one of them.
    std::vector<Ref<GameEffect>> weaponLaunchEffects;
    /// A launch also places one of these.
    std::vector<GameEffectPoolContainer> poolingWeaponLaunchEffects;
    Ref<SceneObject> missileDamageTransform;
    /// Where the hands hold it, for add-ons that place them.
    Ref<SceneObject> mainHandSupportTransform;
    Ref<SceneObject> offHandSupportTransform;
    Event<> onSetup;
    Event<> onEnable;
    Event<> onDisable;
    Event<> onPlayLaunch;
    Event<> onPlayReload;
    Event<> onPlayReloaded;
    Event<> onPlayCharge;

    static void Describe(TypeBuilder<BaseEquipmentEntity>& type);

    std::vector<IPoolDescriptor*> PoolDescriptors() const override;

    /// The character's model calls it whenever it starts to show this equipment.
    virtual void Setup(BaseCharacterModel* characterModel, const std::string& equipPosition, int level);
    BaseCharacterModel* CharacterModel() const { return _characterModel; }
    const std::string& EquipPosition() const { return _equipPosition; }
    int Level() const { return _level; }
    void SetLevel(int level);

    virtual void PlayLaunch();
    virtual void PlayReload() { onPlayReload.Raise(); }
    virtual void PlayReloaded() { onPlayReloaded.Raise(); }
    virtual void PlayCharge() { onPlayCharge.Raise(); }

    /// For authoring tools.
    void SetMissileDamageTransformAsPoolingEffectsContainer();

protected:
    void OnEnable() override;
    void OnDisable() override { onDisable.Raise(); }
    virtual void OnLevelChanged(int level) = 0;

private:
    Ref<BaseCharacterModel> _characterModel;
    std::string _equipPosition;
    int _level = 0;
};

} // namespace Orvane
