#pragma once

#include "core/CoreTypes.h"
#include "core/Vocabulary.h"
#include "support/EngineTest.h"

namespace Orvane {

/// A fresh world that knows the types of `core`.
class CoreTest : public Testing::EngineTest {
public:
    CoreTest() { RegisterCoreTypes(); }
    ~CoreTest() override { ResetCore(); }
};

} // namespace Orvane
