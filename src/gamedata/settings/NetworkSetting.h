#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

/// Where a host listens, and where a client looks for one unless told otherwise.
class NetworkSetting : public Asset {
public:
    std::string networkAddress = "127.0.0.1";
    int32_t networkPort = 7770;
    int32_t maxConnections = 4;

    static void Describe(TypeBuilder<NetworkSetting>& type);
};

} // namespace Orvane
