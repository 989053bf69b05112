#pragma once

#include "combat/effects/FxCollection.h"
#include "core/audio/AudioComponentSettingType.h"
#include "core/pooling/PoolDescriptor.h"
#include "gamedata/Forward.h"

namespace Orvane {

/// A spark, a flash or an aura: it plays for a while, or until it is ended, and may follow an object.
class GameEffect : public PoolDescriptor {
public:
    AudioComponentSettingType settingType = AudioComponentSettingType::Sfx;
    std::string otherSettingId;
    /// The place on a character's model where it goes.
    std::string effectSocket;
    /// It plays until DestroyEffect, and then for `lifeTime` more.
    bool isLoop = false;
    float lifeTime = 0;
    std::vector<Engine::AudioClip*> randomSoundEffects;

    static void Describe(TypeBuilder<GameEffect>& type);

    /// The volume setting of its sounds.
    std::string SettingId() const;
    FxCollection& GetFxCollection();
    SceneObject* FollowingTarget() const { return _followingTarget; }
    /// Null is ignored. The effect ends when its target is destroyed.
    void SetFollowingTarget(SceneObject* target);

    virtual void Play();
    /// Lets it fade out.
    void DestroyEffect();

    void InitPrefab() override;
    void OnGetInstance() override;
    using PoolDescriptor::PushBack;
    /// One that came from no pool is deactivated instead.
    void PushBack() override;

protected:
    void LateUpdate() override;

private:
    std::optional<FxCollection> _fxCollection;
    Ref<SceneObject> _followingTarget;
    bool _intendToFollowTarget = false;
    /// In game time.
    std::optional<double> _destroyTime;
};

} // namespace Orvane
