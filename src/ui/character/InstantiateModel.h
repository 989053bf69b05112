#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

class BaseCharacterModel;
class ICharacterData;

inline namespace CharacterDataExtensions {

/// Puts a copy of the character's entity under `parent` that is only there to be looked at, and returns its model.
/// Null, with a warning, when the entity's template is not registered.
BaseCharacterModel* InstantiateModel(const ICharacterData& data, SceneObject* parent);

} // namespace CharacterDataExtensions
} // namespace Orvane
