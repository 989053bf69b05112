#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

class BaseCharacterModel;
class GameEntityModel;

/// For authoring tools: marks its object as an effect socket of that name.
class EffectContainerSetter : public Component {
public:
    /// Adds the socket to the model, or renames the one that it has on this object.
    void ApplyToCharacterModel(GameEntityModel* gameEntityModel) const;
};

/// For authoring tools: marks its object as an equipment socket of that name.
class EquipmentContainerSetter : public Component {
public:
    Ref<SceneObject> defaultModel;
    std::vector<Ref<SceneObject>> instantiatedObjects;

    static void Describe(TypeBuilder<EquipmentContainerSetter>& type);

    /// Adds the socket to the model, or replaces the one that it has on this object.
    void ApplyToCharacterModel(BaseCharacterModel* characterModel) const;
};

} // namespace Orvane
