/*
 * Keeps idle copies in one queue per template, all in a single map. A request takes a copy from
 * the front of its queue or makes a new one, lets the caller prepare it while inactive, then
 * places and activates it. PushBack finds the queue again through the template stored in the copy.
 */
#include "core/pooling/PoolSystem.h"

#include <deque>

namespace Orvane::PoolSystem {
namespace {

constexpr std::string_view LOG_TAG = "PoolSystem";

using Pool = std::deque<Ref<IPoolDescriptor>>;

// Holds idle copies only; those in use are not tracked, so Clear does not touch them.
OrderedMap<Ref<IPoolDescriptor>, Pool> pooledObjects;

/// The copy starts inactive, so that nothing of it plays before it is in place.
IPoolDescriptor* MakeCopy(IPoolDescriptor& prefab) {
    IPoolDescriptor* copy = Instantiate(prefab, {.prepare = [](SceneObject& object) { object.SetActive(false); }});
    copy->SetObjectPrefab(&prefab);
    return copy;
}

/// An idle copy can still be destroyed, with its scene or with a parent that it was left under.
bool IsGone(const Ref<IPoolDescriptor>& copy) {
    return !copy || copy->PooledObject().IsDestroyed();
}

} // namespace

// Skips and drops copies that were destroyed while idle. When none is left it makes another
// without any limit; PushBack trims the surplus. With a pool size of 30 and 32 copies out, the
// last two to return are destroyed.
IPoolDescriptor* Detail::TakeCopy(IPoolDescriptor& prefab) {
    InitPool(&prefab);
    Pool& pool = pooledObjects.at(&prefab);
    while (!pool.empty()) {
        const Ref<IPoolDescriptor> copy = pool.front();
        pool.pop_front();
        if (!IsGone(copy)) {
            copy->SetQueued(false);
            return copy;
        }
    }
    return MakeCopy(prefab);
}

void Detail::Activate(IPoolDescriptor& instance, Vector3 position, Quaternion rotation) {
    // The pose comes first, so that nothing starts at the old place, and OnGetInstance sees the
    // final state.
    instance.PooledObject().SetPose(position, rotation);
    instance.PooledObject().SetActive(true);
    instance.OnGetInstance();
}

void InitPool(IPoolDescriptor* prefab) {
    if (!prefab) {
        Log::Warning(LOG_TAG, "Cannot init pool. The prefab is empty.");
        return;
    }
    // TakeCopy calls this for each request, so InitPrefab must run only when the pool is first
    // built.
    if (pooledObjects.contains(prefab))
        return;
    prefab->InitPrefab();
    Pool pool;
    for (int i = 0; i < prefab->PoolSize(); ++i) {
        pool.emplace_back(MakeCopy(*prefab));
        pool.back()->SetQueued(true);
    }
    // Even an empty pool is stored, since PushBack refuses copies whose template has no entry.
    pooledObjects.emplace(prefab, std::move(pool));
}

void PushBack(IPoolDescriptor* instance) {
    if (!instance) {
        Log::Warning(LOG_TAG, "Cannot push back. The instance's is empty.");
        return;
    }
    if (instance->IsQueued())
        return;
    SceneObject& object = instance->PooledObject();
    IPoolDescriptor* prefab = instance->ObjectPrefab();
    if (!prefab) {
        Log::Warning(LOG_TAG, "Cannot push back ({}). It has no prefab.", object.Name());
        return;
    }
    Pool* pool = Find(pooledObjects, prefab);
    if (!pool) {
        Log::Warning(LOG_TAG, "Cannot push back ({}). Its prefab has no pool yet.", object.Name());
        return;
    }
    if (Count(*pool) >= prefab->PoolSize()) {
        Destroy(&object);
        return;
    }
    // Marked before it is deactivated, so that a PushBack triggered by the deactivation returns
    // early and cannot queue the copy twice.
    instance->SetQueued(true);
    pool->emplace_back(instance);
    object.SetActive(false);
}

void Clear() {
    // The map is emptied first, so code that runs during the destruction finds no old pools.
    for (const auto& [prefab, pool] : std::exchange(pooledObjects, {})) {
        for (const Ref<IPoolDescriptor>& copy : pool) {
            if (copy)
                Destroy(&copy->PooledObject());
        }
    }
}

} // namespace Orvane::PoolSystem
