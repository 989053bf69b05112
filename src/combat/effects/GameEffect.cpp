/*
 * Plays an effect's parts and a random sound, then returns it to its pool when its time is up.
 * Play sets `_destroyTime`, or leaves it empty for a looping effect, which goes on until
 * DestroyEffect sets it. LateUpdate checks that time and otherwise keeps the effect on its target.
 */
#include "combat/effects/GameEffect.h"

#include "core/audio/AudioManager.h"
#include "core/audio/FollowedSource.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace Orvane {

void GameEffect::Describe(TypeBuilder<GameEffect>& type) {
    type.Base<PoolDescriptor>();
    type.Field("settingType", &GameEffect::settingType);
    type.Field("otherSettingId", &GameEffect::otherSettingId);
    type.Field("effectSocket", &GameEffect::effectSocket);
    type.Field("isLoop", &GameEffect::isLoop);
    type.Field("lifeTime", &GameEffect::lifeTime);
    type.Field("randomSoundEffects", &GameEffect::randomSoundEffects);
    type.Operation("Play", &GameEffect::Play);
    type.Operation("DestroyEffect", &GameEffect::DestroyEffect);
}

std::string GameEffect::SettingId() const {
    const AudioManager* audio = AudioManager::Singleton();
    return audio ? audio->SettingId(settingType, otherSettingId) : otherSettingId;
}

FxCollection& GameEffect::GetFxCollection() {
    // Built on first use, because the collection searches the whole tree.
    return _fxCollection ? *_fxCollection : _fxCollection.emplace(Owner());
}

void GameEffect::SetFollowingTarget(SceneObject* target) {
    if (!target)
        return;
    _followingTarget = target;
    // Remembers that there was a target, so that LateUpdate can tell a lost one from none at all.
    _intendToFollowTarget = true;
}

void GameEffect::InitPrefab() {
    GetFxCollection().InitPrefab();
    PoolDescriptor::InitPrefab();
}

void GameEffect::OnGetInstance() {
    Play();
    PoolDescriptor::OnGetInstance();
}

void GameEffect::Play() {
    Owner().SetActive(true);
    _destroyTime = isLoop ? std::nullopt : std::optional(Time::Now() + lifeTime);
    if (AudioManager::CanPlay() && !randomSoundEffects.empty()) {
        const AudioManager* audio = AudioManager::Singleton();
        const float volume = audio ? audio->GetVolumeLevel(SettingId()) : 1;
        Engine::Mixer::Get().PlayAtPoint(PickRandomClip(randomSoundEffects), Owner().Position(), volume);
    }
    GetFxCollection().Play();
}

void GameEffect::DestroyEffect() {
    // Looping parts may finish their present round. With a `lifeTime` of 2, the effect goes back 2
    // seconds from now.
    GetFxCollection().SetLoop(false);
    _destroyTime = Time::Now() + lifeTime;
}

void GameEffect::LateUpdate() {
    if (_destroyTime && Time::Now() >= *_destroyTime)
        PushBack();
    else if (_followingTarget)
        Owner().SetPose(_followingTarget->Position(), _followingTarget->Rotation());
    else if (std::exchange(_intendToFollowTarget, false))
        DestroyEffect();
}

void GameEffect::PushBack() {
    _destroyTime.reset();
    _followingTarget = nullptr;
    _intendToFollowTarget = false;
    // Without a prefab there is no pool to go to, so the clean-up is called directly.
    if (ObjectPrefab()) {
        PoolDescriptor::PushBack();
    } else {
        OnPushBack();
        Owner().SetActive(false);
    }
}

} // namespace Orvane
