/*
 * Puts one logging lambda on each of four network manager hooks, chosen by name in a loop.
 */
#include "addons/demo/DevExtDemo.h"
#include "core/DevExtUtils.h"
#include "host/LanRpgNetworkManager.h"

namespace Orvane::DevExtDemo {

void ExtendLanManager() {
    for (const char* hook : {"RegisterClientMessages", "RegisterServerMessages", "OnClientOnlineSceneLoaded",
                             "OnServerOnlineSceneLoaded"}) {
        // The pointer is captured by value and leads to a string literal, so it outlives the loop.
        DevExtUtils::AddInstanceMethod(hook, [hook](LanRpgNetworkManager& manager) {
            if (manager.writeAddonLog)
                Log::Info(manager.Owner().Name(), "LanRpgNetworkManager.{}()", hook);
        });
    }
}

} // namespace Orvane::DevExtDemo
