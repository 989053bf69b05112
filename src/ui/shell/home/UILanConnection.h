#pragma once

#include "engine/net/LanDiscovery.h"
#include "ui/shell/home/UIDiscoveryEntry.h"
#include "ui/shell/wrappers/InputFieldWrapper.h"

namespace Orvane {

/// Takes the address of a host, and while it is shown lists the hosts that answer on the local network.
class UILanConnection : public UIBase {
public:
    Ref<InputFieldWrapper> inputNetworkAddress;
    Ref<SceneObject> listEmptyObject;
    Ref<SceneObject> discoveryEntryPrefab;
    Ref<SceneObject> discoveryEntryContainer;

    static void Describe(TypeBuilder<UILanConnection>& type);

    static std::string DefaultNetworkAddress();
    static int DefaultNetworkPort();
    /// What was typed, or without a field the default.
    std::string NetworkAddress() const;
    std::optional<Engine::NetAddress> GetSelectedRemoteEndPoint();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Host {
        DiscoveryData data;
        Engine::NetAddress remoteEndPoint;

        bool operator==(const Host&) const = default;
    };

    UIDiscoveryEntrySelectionManager& CacheSelectionManager();
    void OnReceivedBroadcast(const Engine::NetAddress& remoteEndPoint, const std::string& text);
    void UpdateDiscoveryList();

    Ref<Engine::LanDiscovery> _discovery;
    /// By their ids.
    OrderedMap<std::string, Host> _discoveries;
};

} // namespace Orvane
