#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

/// A marker for tools, which removes itself when its scene starts.
class BreakPrefabConnection : public Component {
protected:
    void OnStart() override { Destroy(this); }
};

} // namespace Orvane
