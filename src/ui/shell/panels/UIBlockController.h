#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

/// Marks a panel that stops gameplay input for as long as it is shown.
class UIBlockController : public Component {
public:
    /// The objects with an enabled marker. Disabling one of two markers on an object takes the object out.
    static const std::vector<Ref<SceneObject>>& EnabledControllerBlockers() { return _blockers; }
    static bool IsBlockController() { return !_blockers.empty(); }

protected:
    void OnEnable() override {
        if (!Contains(_blockers, &Owner()))
            _blockers.emplace_back(&Owner());
    }
    void OnDisable() override { std::erase(_blockers, Ref(&Owner())); }

private:
    static inline std::vector<Ref<SceneObject>> _blockers;
};

} // namespace Orvane
