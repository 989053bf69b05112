#pragma once

#include "engine/base/Task.h"
#include "records/shared/Mail.h"

namespace Orvane {

/// Delivers mail.
class IServerMailHandlers {
public:
    virtual ~IServerMailHandlers() = default;

    /// Returns whether it was delivered.
    virtual Engine::Task<bool> SendMail(Mail mail) = 0;
};

} // namespace Orvane
