#pragma once

#include "engine/scene/Component.h"

namespace Orvane::Engine {

/// Where a datagram came from.
struct NetAddress {
    /// In dotted numbers.
    std::string address;
    uint16_t port = 0;

    bool operator==(const NetAddress&) const = default;
};

/// Finds hosts on the local network: a host answers each search with its data text. Answering and searching start and
/// stop apart from each other.
class LanDiscovery : public Component {
public:
    /// An answer has to fit into one datagram.
    static constexpr size_t MAX_DATA_BYTES = 1024;

    /// What this host answers with.
    std::string data;
    /// Only searches and answers with the same key are heard.
    std::string key = "Orvane";
    int port = 47770;
    /// Where searches go.
    std::string broadcastAddress = "255.255.255.255";
    /// Empty for every interface, which a host needs in order to hear broadcasts.
    std::string bindAddress;
    float searchInterval = 1;

    /// (the host, its data text), for every answer: a host that stays is heard again and again.
    Event<const NetAddress&, const std::string&> onAnswer;

    static void Describe(TypeBuilder<LanDiscovery>& type);
    /// Sends every search of this process there instead of to broadcastAddress; empty for none. A test keeps its
    /// searches on one machine with this.
    static void OverrideBroadcastAddress(std::string address);

    LanDiscovery();
    ~LanDiscovery() override;

    /// These return false if the socket cannot be had.
    bool StartAnswering();
    bool StartSearching();
    void StopAnswering();
    void StopSearching();
    bool IsAnswering() const { return _answering != nullptr; }
    bool IsSearching() const { return _searching != nullptr; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    class Socket;

    void AnswerSearches();
    void Search();

    std::unique_ptr<Socket> _answering;
    std::unique_ptr<Socket> _searching;
    double _nextSearchTime = 0;
};

} // namespace Orvane::Engine
