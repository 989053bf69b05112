#include "engine/net/TestAuthority.h"
#include "engine/net/messaging/Connection.h"
#include "engine/net/messaging/NetClient.h"
#include "engine/net/messaging/NetServer.h"

#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <numeric>
#include <vector>

namespace Orvane::Engine {
namespace {

constexpr int PEERS = 1000;
constexpr int STATES_PER_PEER = 50;
constexpr size_t STATE_BYTES = 30;
constexpr MessageId STATE = 119;
constexpr float SETUP_SECONDS = 120;

double CpuSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

enum class Carrier { Udp, WebSocket, SecureWebSocket };

/// A server whose clients each see the states of their fifty neighbours, over UDP or web sockets.
class Crowd {
public:
    int64_t statesReceived = 0;
    /// Where the server's time goes: reading its socket, packing the states, handing the packets to the socket.
    double readSeconds = 0;
    double packSeconds = 0;
    double flushSeconds = 0;

    explicit Crowd(Carrier carrier) {
        const auto carry = [carrier](NetEndpoint& endpoint) {
            endpoint.useWebSocket = carrier != Carrier::Udp;
            if (endpoint.useWebSocket) {
                // The clients connect one by one, and the first are not read all the while: a web socket's server
                // would time them out before a thousand secure ones are in.
                endpoint.timeoutSeconds = SETUP_SECONDS;
            }
            endpoint.webSocketSecure = carrier == Carrier::SecureWebSocket;
        };
        _server.bindAddress = "127.0.0.1";
        _server.maxConnections = PEERS;
        carry(_server);
        if (carrier == Carrier::SecureWebSocket) {
            _authority.emplace("bench");
            _server.webSocketCertPath = _authority->Issue("loopback.pem", {});
        }
        _server.Start(0);
        for (NetClient& client : _clients) {
            carry(client);
            if (_authority) {
                client.webSocketAuthorityPath = _authority->AuthorityPath();
            }
            client.RegisterMessage(STATE, [this](MessageContext&) { ++statesReceived; });
            client.Start("127.0.0.1", _server.Port());
            while (client.IsRunning() && !client.IsConnected()) {
                client.Update();
                client.Flush();
                _server.Update();
                _server.Flush();
            }
        }
        _neighbours = _server.ConnectionIds();
        for (int index = 0; index < STATES_PER_PEER; ++index) {
            _neighbours.push_back(_neighbours.at(index));
        }
    }

    /// All that the server does in a tick, reading its socket included.
    void Send() {
        const std::array<uint8_t, STATE_BYTES - 1> payload{};
        const double start = CpuSeconds();
        _server.Update();
        const double read = CpuSeconds();
        readSeconds += read - start;
        for (int entity = 0; entity < PEERS; ++entity) {
            _server.SendToEach(std::span(_neighbours).subspan(entity, STATES_PER_PEER), {3, DeliveryMethod::Sequenced},
                               STATE, [&](WireWriter& writer) { writer.Bytes(payload); });
        }
        const double packed = CpuSeconds();
        packSeconds += packed - read;
        _server.Flush();
        flushSeconds += CpuSeconds() - packed;
    }

    void Receive() {
        for (NetClient& client : _clients) {
            client.Update();
        }
    }

private:
    std::optional<Testing::TestAuthority> _authority;
    NetServer _server;
    std::vector<NetClient> _clients{PEERS};
    std::vector<ConnectionId> _neighbours;
};

/// The same bytes to as many sockets, in full datagrams and with nothing around them.
class BareSockets {
public:
    BareSockets() {
        for (Receiver& receiver : _receivers) {
            socklen_t size = sizeof receiver.address;
            if (bind(receiver.handle, reinterpret_cast<sockaddr*>(&receiver.address), size) != 0) {
                throw std::system_error(errno, std::generic_category());
            }
            getsockname(receiver.handle, reinterpret_cast<sockaddr*>(&receiver.address), &size);
        }
    }

    void Send() {
        for (const Receiver& receiver : _receivers) {
            for (size_t left = STATES_PER_PEER * STATE_BYTES; left > 0; left -= std::min(left, _datagram.size())) {
                sendto(_sender.handle, _datagram.data(), std::min(left, _datagram.size()), 0,
                       reinterpret_cast<const sockaddr*>(&receiver.address), sizeof receiver.address);
            }
        }
    }

    void Receive() {
        for (const Receiver& receiver : _receivers) {
            while (recv(receiver.handle, _datagram.data(), _datagram.size(), 0) > 0) {
            }
        }
    }

private:
    struct Receiver {
        int handle = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};

        ~Receiver() { close(handle); }
    };

    Receiver _sender;
    std::vector<Receiver> _receivers{PEERS};
    std::array<uint8_t, Connection::PACKET_BYTES> _datagram{};
};

double Median(std::vector<double> values) {
    std::ranges::nth_element(values, values.begin() + values.size() / 2);
    return values[values.size() / 2];
}

double TimeTick(auto& subject) {
    const double start = CpuSeconds();
    subject.Send();
    const double seconds = CpuSeconds() - start;
    subject.Receive();
    return seconds;
}

/// The two take turns tick by tick, so that a busy machine slows both alike. The time shown is the server's. The
/// argument chooses the carrier: UDP, web sockets or secure ones; the bare datagrams are the measure of all three.
void FanOutAgainstBareSockets(benchmark::State& state) {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);

    Crowd crowd(static_cast<Carrier>(state.range(0)));
    BareSockets bare;
    std::vector<double> serverTicks;
    std::vector<double> bareTicks;
    for (auto _ : state) {
        const double seconds = TimeTick(crowd);
        state.SetIterationTime(seconds);
        serverTicks.push_back(seconds);
        bareTicks.push_back(TimeTick(bare));
    }
    const double serverSeconds = std::accumulate(serverTicks.begin(), serverTicks.end(), 0.0);
    const double bareSeconds = std::accumulate(bareTicks.begin(), bareTicks.end(), 0.0);
    if (crowd.statesReceived != state.iterations() * PEERS * STATES_PER_PEER) {
        state.SkipWithError("Not every state arrived");
    }
    state.counters["sendto_ms"] = benchmark::Counter(bareSeconds * 1000, benchmark::Counter::kAvgIterations);
    for (const auto& [name, seconds] :
         {std::pair{"read_ms", crowd.readSeconds}, {"pack_ms", crowd.packSeconds}, {"flush_ms", crowd.flushSeconds}}) {
        state.counters[name] = benchmark::Counter(seconds * 1000, benchmark::Counter::kAvgIterations);
    }
    state.counters["ratio"] = serverSeconds / bareSeconds;
    // Other work on the machine comes in bursts, which the medians leave out.
    state.counters["median_ratio"] = Median(serverTicks) / Median(bareTicks);
}

BENCHMARK(FanOutAgainstBareSockets)
    ->ArgName("carrier")
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Orvane::Engine
