/*
 * Plays an object's effects when it leaves its pool and stops them when it goes back.
 */
#include "combat/effects/PooledFx.h"

namespace Orvane {

FxCollection& PooledFx::GetFxCollection() {
    return _fxCollection ? *_fxCollection : _fxCollection.emplace(Owner());
}

void PooledFx::InitPrefab() {
    GetFxCollection().InitPrefab();
    PoolDescriptor::InitPrefab();
}

void PooledFx::OnGetInstance() {
    PlayFx();
    PoolDescriptor::OnGetInstance();
}

void PooledFx::PlayFx() {
    // An inactive object only notes the request, and OnEnable then calls this again, which plays
    // and clears it.
    _playFxOnEnable = !Owner().IsActive();
    if (!_playFxOnEnable)
        GetFxCollection().Play();
}

void PooledFx::OnEnable() {
    if (_playFxOnEnable)
        PlayFx();
}

void PooledFx::OnPushBack() {
    StopFx();
    PoolDescriptor::OnPushBack();
}

} // namespace Orvane
