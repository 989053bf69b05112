/*
 * Offers two ways to reach a host: an address field, and a list fed by answers from the local
 * network. Enabling starts the search and disabling stops it. Each accepted answer is stored in
 * _discoveries under its id, and the visible list is rebuilt from that map. The selection leads
 * back through the same id to the network address.
 */
#include "ui/shell/home/UILanConnection.h"

#include "gamedata/GameInstance.h"
#include "gamedata/settings/NetworkSetting.h"
#include "host/LanRpgNetworkManager.h"

namespace Orvane {

void UILanConnection::Describe(TypeBuilder<UILanConnection>& type) {
    type.Base<UIBase>();
    type.Field("inputNetworkAddress", &UILanConnection::inputNetworkAddress);
    type.Field("listEmptyObject", &UILanConnection::listEmptyObject);
    type.Field("discoveryEntryPrefab", &UILanConnection::discoveryEntryPrefab);
    type.Field("discoveryEntryContainer", &UILanConnection::discoveryEntryContainer);
}

std::string UILanConnection::DefaultNetworkAddress() {
    return GameInstance::Singleton()->GetNetworkSetting()->networkAddress;
}

int UILanConnection::DefaultNetworkPort() {
    return GameInstance::Singleton()->GetNetworkSetting()->networkPort;
}

std::string UILanConnection::NetworkAddress() const {
    // A field that is left blank gives an empty address, not the default one.
    return inputNetworkAddress ? Text::Trim(inputNetworkAddress->GetText()) : DefaultNetworkAddress();
}

std::optional<Engine::NetAddress> UILanConnection::GetSelectedRemoteEndPoint() {
    const UIDiscoveryEntry* selected = CacheSelectionManager().SelectedUI();
    // The entry holds only the announced data, so its address is looked up by id. The result is
    // empty when nothing is selected or the id is unknown.
    const Host* host = selected ? Find(_discoveries, selected->Data().id) : nullptr;
    return host ? std::optional(host->remoteEndPoint) : std::nullopt;
}

UIDiscoveryEntrySelectionManager& UILanConnection::CacheSelectionManager() {
    auto& manager = *GetOrAddComponent<UIDiscoveryEntrySelectionManager>();
    manager.selectionMode = UISelectionMode::Toggle;
    return manager;
}

void UILanConnection::OnEnable() {
    if (inputNetworkAddress)
        inputNetworkAddress->SetText(DefaultNetworkAddress());
    // Comes before the check for discovery, so that the list and its empty notice are right even
    // when no search can start. Hosts from an earlier opening are still in the map and are listed
    // at once.
    UpdateDiscoveryList();

    const auto* manager = Cast<LanRpgNetworkManager>(BaseGameNetworkManager::Singleton());
    _discovery = manager ? manager->CacheDiscovery() : nullptr;
    if (!_discovery)
        return Log::Warning("UIDiscoveryConnection", "networkManager or its discovery is empty");
    // Listening begins before the search, so that no early answer is missed.
    _discovery->onAnswer.Add(this, &UILanConnection::OnReceivedBroadcast);
    _discovery->StartSearching();
}

void UILanConnection::OnDisable() {
    if (!_discovery)
        return;
    // Uses the discovery remembered by OnEnable, so the listener leaves the object it was added to
    // even if the network manager has changed since.
    _discovery->onAnswer.RemoveAll(this);
    _discovery->StopSearching();
}

void UILanConnection::OnReceivedBroadcast(const Engine::NetAddress& remoteEndPoint, const std::string& text) {
    // Anybody on the network can answer, under as many ids as they like.
    constexpr size_t MOST_HOSTS = 200;
    const std::optional<DiscoveryData> data = DiscoveryData::FromJson(text);
    // With 200 hosts stored, an answer under a new id is dropped, while a known id can still
    // update its entry.
    if (!data || (_discoveries.size() >= MOST_HOSTS && !_discoveries.contains(data->id)))
        return;
    const Host host{*data, remoteEndPoint};
    // The exchange stores the new answer and returns the old one. A host that repeats the same
    // data from the same address does not cause a rebuild.
    if (std::exchange(_discoveries[data->id], host) != host)
        UpdateDiscoveryList();
}

void UILanConnection::UpdateDiscoveryList() {
    UIList& list = *GetOrAddComponent<UIList>();
    list.uiPrefab = discoveryEntryPrefab;
    list.uiContainer = discoveryEntryContainer;
    CacheSelectionManager().Rebuild(
        list, _discoveries, [](int, const auto& host, UIDiscoveryEntry& entry) { entry.SetData(host.second.data); },
        [](const DiscoveryData& data) { return data.id; });
    SetActive(listEmptyObject, _discoveries.empty());
}

} // namespace Orvane
