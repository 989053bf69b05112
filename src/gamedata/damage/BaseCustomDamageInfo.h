#pragma once

#include "gamedata/damage/IDamageInfo.h"

namespace Orvane {

/// The base of an add-on's own way to deliver damage.
class BaseCustomDamageInfo : public Asset, public IDamageInfo {
public:
    /// Whether a shot that has hit this often may hit no more.
    virtual bool IsHitReachedMax(int alreadyHitCount) const = 0;
    virtual void PrepareRelatesData() {}
    /// Whether clients report its hits for the server to check.
    virtual bool ValidatedByHitRegistrationManager() const { return false; }
};

} // namespace Orvane
