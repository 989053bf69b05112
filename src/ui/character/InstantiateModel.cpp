/*
 * Builds a display copy of a character's entity: it instantiates the prefab, activates it,
 * disables its network behaviours, hides its ownership-dependent objects, and sets its layer and
 * position.
 */
#include "ui/character/InstantiateModel.h"

#include "core/SceneUtils.h"
#include "entities/characters/BaseCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "records/rules/CharacterLookups.h"

namespace Orvane {
inline namespace CharacterDataExtensions {

// The caller gets only the model, while the whole entity stays under `parent`.
BaseCharacterModel* InstantiateModel(const ICharacterData& data, SceneObject* parent) {
    const BaseCharacterEntity* prefab = GetEntityPrefab(data);
    if (!prefab) {
        Log::Warning("InstantiateModel", "Cannot find character entity with id: {}", data.EntityId());
        return nullptr;
    }
    BaseCharacterEntity* entity = Instantiate(*prefab, parent);
    SceneObject& object = entity->Owner();
    object.SetActive(true);
    // Only now: an entity enables its components when it is created.
    for (Engine::NetBehaviour* behaviour : object.FindAllInChildren<Engine::NetBehaviour>(Inactive::Include))
        behaviour->SetEnabled(false);
    // Both sets are hidden, as a copy for display is neither the owner's nor another player's
    // character. Null entries are allowed.
    for (const auto* objects : {&entity->ownerObjects, &entity->nonOwnerObjects}) {
        for (SceneObject* hidden : *objects) {
            if (hidden)
                hidden->SetActive(false);
        }
    }
    GenericUtils::SetLayerRecursively(&object, GameInstance::Singleton()->playerLayer, true);
    // Puts the copy at its parent's origin.
    object.SetLocalPosition({});
    return entity->CharacterModel();
}

} // namespace CharacterDataExtensions
} // namespace Orvane
