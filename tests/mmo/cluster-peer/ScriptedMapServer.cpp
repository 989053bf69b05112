// A map server as far as the cluster can tell: it joins the central server for its map, lets players enter, reports
// them, lets them go when it is told to, and tells them anew after every registration. Each thing it does is a line
// of <map id>.log in its working folder.

#include "ScriptedMapServer.h"

#include "engine/base/Time.h"
#include "engine/net/messaging/NetServer.h"
#include "engine/scene/World.h"
#include "mmo/servers/cluster/ClusterClient.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <map>
#include <thread>
#include <unistd.h>

namespace Orvane::MMO::Testing {
namespace {

std::atomic<bool> isStopAsked = false;

class ScriptedMap : public IAppServer {
public:
    std::string mapId;
    int32_t mapPort = 0;
    std::string centralAddress = "127.0.0.1";
    int32_t clusterPort = 6010;

    std::string ClusterServerAddress() const override { return centralAddress; }
    int32_t ClusterServerPort() const override { return clusterPort; }
    std::string AppAddress() const override { return "127.0.0.1"; }
    int32_t AppPort() const override { return mapPort; }
    std::string AppExtra() const override { return mapId; }
    CentralServerPeerType PeerType() const override { return CentralServerPeerType::MapServer; }

    void Note(const std::string& line) const {
        std::ofstream(mapId + ".log", std::ios::app) << line << " " << getpid() << std::endl;
    }
};

int Run(std::span<char* const> arguments) {
    ScriptedMap map;
    for (size_t i = 0; i + 1 < arguments.size(); ++i) {
        const std::string_view option = arguments[i];
        const std::string value = arguments[i + 1];
        if (option == "-mapId") {
            map.mapId = value;
        } else if (option == "-mapPort") {
            map.mapPort = std::stoi(value);
        } else if (option == "-centralAddress") {
            map.centralAddress = value;
        } else if (option == "-clusterPort") {
            map.clusterPort = std::stoi(value);
        }
    }
    const char* key = std::getenv("ORVANE_CLUSTER_CONNECT_KEY");
    if (map.mapId.empty() || !key) {
        return 2;
    }
    std::signal(SIGTERM, [](int) { isStopAsked = true; });

    std::map<std::string, SocialCharacterData> users;
    ClusterClient cluster(map);
    cluster.connectKey = key;
    const auto report = [&](const SocialCharacterData& user) {
        cluster.Send(
            MMOMessageTypes::UpdateMapUser,
            UpdateUserCharacterMessage{.type = UpdateUserCharacterMessage::UpdateType::Add, .character = user});
    };
    cluster.onRegistered = [&](Engine::AckResponseCode, UITextKeys code) {
        map.Note("registered " + std::to_string(static_cast<int>(code)));
        if (code == UITextKeys::NONE) {
            for (const auto& [userId, user] : users) {
                report(user);
            }
        }
    };
    cluster.Client().RegisterMessage(MMOMessageTypes::KickUser, [&](Engine::MessageContext& message) {
        const auto kick = message.reader.Read<KickUserMessage>();
        const auto found = users.find(kick.userId);
        // Its players are all in play, so a kick that only ends a linger lets none go.
        if (found == users.end() || kick.message == UITextKeys::UI_ERROR_ALREADY_SELECT_CHARACTER) {
            return;
        }
        cluster.Send(MMOMessageTypes::UpdateMapUser,
                     UpdateUserCharacterMessage{.type = UpdateUserCharacterMessage::UpdateType::Remove,
                                                .character = found->second});
        users.erase(found);
        map.Note("kicked " + kick.userId);
    });

    Engine::NetServer game;
    game.connectKey = SCRIPTED_MAP_KEY;
    game.maxConnections = 100;
    game.RegisterRequestHandler(ENTER_MAP, [&](Engine::RequestContext, EnterMapMessage request,
                                               Engine::RequestResult<Engine::EmptyMessage> result) {
        const SocialCharacterData user{.id = request.characterId, .userId = request.userId};
        users[request.userId] = user;
        report(user);
        map.Note("entered " + request.userId);
        result.Success();
    });
    if (!game.Start(static_cast<uint16_t>(map.mapPort))) {
        return 3;
    }
    cluster.OnAppStart();
    map.Note("started");
    auto last = std::chrono::steady_clock::now();
    while (!isStopAsked) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const auto now = std::chrono::steady_clock::now();
        Engine::World::Step(std::chrono::duration<double>(now - last).count());
        last = now;
        game.Update();
        cluster.OnClientReceive();
        game.Flush();
        cluster.Flush();
    }
    map.Note("stopped");
    return 0;
}

} // namespace
} // namespace Orvane::MMO::Testing

int main(int count, char** arguments) {
    return Orvane::MMO::Testing::Run({arguments + 1, arguments + count});
}
