#pragma once

#include "ui/shell/UIVocabulary.h"

namespace Orvane {

/// Keeps its objects active exactly while a condition holds.
class BaseActivator : public Component {
public:
    std::vector<Ref<SceneObject>> activateObjects;

    static void Describe(TypeBuilder<BaseActivator>& type) {
        type.Field("activateObjects", &BaseActivator::activateObjects);
    }

protected:
    /// Nothing when there is nobody to ask, which leaves the objects as they are.
    virtual std::optional<bool> Condition() const = 0;

    void LateUpdate() override {
        if (const std::optional<bool> holds = Condition())
            SetActive(activateObjects, *holds);
    }
};

} // namespace Orvane
