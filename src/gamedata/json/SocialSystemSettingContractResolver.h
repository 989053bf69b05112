#pragma once

#include "gamedata/json/JsonMember.h"
#include "gamedata/settings/SocialSystemSetting.h"

namespace Orvane {

/// Chooses what a tool that exports the SocialSystemSetting as JSON writes: everything but that class's own fields.
class SocialSystemSettingContractResolver {
public:
    bool ShouldWrite(const JsonMember& member) const {
        return member.isProperty || member.declaringType != typeid(SocialSystemSetting);
    }
};

} // namespace Orvane
