#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

/// A socket of a character model, where one piece of equipment shows.
struct EquipmentContainer {
    std::string equipSocket;
    /// The parent of the objects that are made for it.
    Ref<SceneObject> transform;
    /// Shows while nothing else does: bare hands, or hair.
    Ref<SceneObject> defaultModel;
    /// Objects that are part of the model already, which equipment picks by index.
    std::vector<Ref<SceneObject>> instantiatedObjects;

    static void Describe(TypeBuilder<EquipmentContainer>& type);

    void DeactivateInstantiatedObjects() const;
    void SetActiveDefaultModel(bool isActive) const;
    /// Deactivates the others. False when there is no object at that index.
    bool ActivateInstantiatedObject(int index) const;
};

} // namespace Orvane
