/*
 * Checks that an imported object has the animation player a model kind needs, then adds that model
 * and links the player to it. The three factories differ in their model and player types and share
 * two templates for the work. ValidateSourceObject comes first, since Setup reports no missing
 * player.
 */
#include "models/backends/CharacterModelFactories.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "models/backends/clips/AnimationCharacterModel.h"
#include "models/backends/clips/AnimatorCharacterModel.h"
#include "models/backends/playables/PlayableCharacterModel.h"

namespace Orvane {
namespace {

using GameData::Model::Playables::PlayableCharacterModel;

// Searches with FindInChildren, as AddModel does. After a false result the object has been
// destroyed, so the caller must drop its references to it.
template <class Model, class Player>
bool CanCarry(SceneObject& object) {
    if (object.FindInChildren<Player>())
        return true;
    Log::Error("CharacterModelFactory", "Cannot create an entity with `{}`: no `{}` was found",
               Engine::TypeOf<Model>().name, Engine::TypeOf<Player>().name);
    Engine::DestroyNow(&object);
    return false;
}

// Both types are deduced from the member pointer, which also names the field to fill. If no player
// is found, that field is left empty.
template <class Model, class Player>
Model* AddModel(SceneObject& object, Ref<Player> Model::* player) {
    return object.AddComponent<Model>([&](Model& model) { model.*player = object.FindInChildren<Player>(); });
}

} // namespace

bool AnimationCharacterModelFactory::ValidateSourceObject(SceneObject& obj) const {
    return CanCarry<AnimationCharacterModel, Engine::ClipPlayer>(obj);
}

BaseCharacterModel* AnimationCharacterModelFactory::Setup(SceneObject& obj) const {
    return AddModel(obj, &AnimationCharacterModel::legacyAnimation);
}

bool AnimatorCharacterModelFactory::ValidateSourceObject(SceneObject& obj) const {
    return CanCarry<AnimatorCharacterModel, Engine::Animator>(obj);
}

BaseCharacterModel* AnimatorCharacterModelFactory::Setup(SceneObject& obj) const {
    return AddModel(obj, &AnimatorCharacterModel::animator);
}

bool PlayableCharacterModelFactory::ValidateSourceObject(SceneObject& obj) const {
    return CanCarry<PlayableCharacterModel, Engine::Animator>(obj);
}

BaseCharacterModel* PlayableCharacterModelFactory::Setup(SceneObject& obj) const {
    return AddModel(obj, &PlayableCharacterModel::animator);
}

} // namespace Orvane
