#pragma once

#include "engine/scene/TypeBuilder.h"

namespace Orvane::Engine {

/// The part of a skeleton that a layer may move. Each name stands for that bone and all below it; the entry nearest
/// above a bone decides.
class BoneMask : public Asset {
public:
    /// When empty, the whole body.
    std::vector<std::string> included;
    std::vector<std::string> excluded;

    static void Describe(TypeBuilder<BoneMask>& type) {
        type.Field("included", &BoneMask::included);
        type.Field("excluded", &BoneMask::excluded);
    }
};

} // namespace Orvane::Engine
