#pragma once

#include "core/localization/UITextKeys.h"
#include "engine/base/Task.h"
#include "engine/net/messaging/Messages.h"
#include "engine/net/messaging/Requests.h"
#include "engine/net/wire/WireRecord.h"
#include "mmo/guildwar/GuildWarClock.h"
#include "mmo/guildwar/GuildWarRestClient.h"
#include "network/BaseGameNetworkManagerComponent.h"

namespace Orvane {
class BasePlayerCharacterEntity;
struct Mail;
} // namespace Orvane

namespace Orvane::MMO {

class GuildWarMapInfo;

/// The ids of the guild war's messages.
struct GuildWarMessageTypes {
    uint16_t statusMsgType = 1001;
    uint16_t getClientConfigRequestType = 1400;

    static void Describe(TypeBuilder<GuildWarMessageTypes>& type);
};

/// Whether the war runs, and who defends the castle.
struct GuildWarStatusMessage : Engine::WireRecord<GuildWarStatusMessage> {
    bool running = false;
    int32_t defenderGuildId = 0;
    std::string defenderGuildName;
    std::string defenderGuildOptions;

    void Transfer(auto& wire) {
        wire.Bool(running);
        wire.Packed(defenderGuildId);
        wire.String(defenderGuildName);
        wire.String(defenderGuildOptions);
    }
};

/// Where clients find the guild-war web service. Both fields are written whatever the code.
struct ResponseClientConfigMessage : Engine::WireRecord<ResponseClientConfigMessage> {
    UITextKeys message = UITextKeys::NONE;
    std::string serviceUrl;

    void Transfer(auto& wire) {
        wire.Packed(message);
        wire.String(serviceUrl);
    }
};

/// Runs the guild war of a castle map on the server's network manager: opens and closes it by the castle's
/// schedule, ends its rounds, hands the castle to the guild that destroyed its heart, rewards, sends the others
/// home, and records each win in the web service. Clients keep the last status that they were told.
class GuildWarNetworkManagerComponent : public BaseGameNetworkManagerComponent {
public:
    GuildWarMessageTypes guildWarMessageTypes;
    bool recoverMonstersWhenRoundEnd = true;
    std::string guildWarMailSenderId = "GUILDWAR";
    std::string guildWarMailSenderName = "Guild War Manager";
    std::string guildWarServiceUrl = "http://127.0.0.1:9801";
    std::string guildWarServiceUrlForClient = "http://127.0.0.1:9801";
    /// The web service's bearer key. It has no built-in value.
    std::string guildWarSecretKey;

    static void Describe(TypeBuilder<GuildWarNetworkManagerComponent>& type);

    /// The one on the network manager; null when there is none.
    static GuildWarNetworkManagerComponent* Current();

    bool GuildWarRunning() const { return _guildWarRunning; }
    /// Unix seconds of the start of the current round.
    int64_t LastOccupyTime() const { return _lastOccupyTime; }
    int32_t DefenderGuildId() const { return _defenderGuildId; }
    const std::string& DefenderGuildName() const { return _defenderGuildName; }
    const std::string& DefenderGuildOptions() const { return _defenderGuildOptions; }
    GuildWarRestClient& GuildWarRestClientForServer();
    GuildWarRestClient& GuildWarRestClientForClient();
    /// Whether a check is waiting for the web service, during which the next ones are skipped.
    bool IsUpdating() const { return _updating; }

    void RegisterMessages(BaseGameNetworkManager& networkManager) override {
        RegisterMessages_GuildWar(networkManager);
    }
    void OnStartServer(BaseGameNetworkManager&) override { OnStartServer_GuildWar(); }
    void OnPeerConnected(BaseGameNetworkManager&, Engine::ConnectionId connectionId) override {
        OnPeerConnected_GuildWar(connectionId);
    }
    void OnServerOnlineSceneLoaded(BaseGameNetworkManager&) override { OnServerOnlineSceneLoaded_GuildWar(); }
    void Clean(BaseGameNetworkManager&) override { Clean_GuildWar(); }

    /// Listens for the status as a client and answers where the web service is as a server.
    void RegisterMessages_GuildWar(BaseGameNetworkManager& networkManager);
    /// Gives the server's web-service client its address and key, and checks the war every second from now on.
    void OnStartServer_GuildWar();
    /// A new connection hears the status before the map and the time of day.
    void OnPeerConnected_GuildWar(Engine::ConnectionId connectionId);
    void OnServerOnlineSceneLoaded_GuildWar();
    /// Stops the checks.
    void Clean_GuildWar();

    void SendGuildWarStatus(Engine::ConnectionId connectionId);
    void SendGuildWarStatus();
    /// One check of the schedule and the round. It goes on after returning while it waits for the web service.
    void Update_GuildWar();
    /// The castle heart died at the hands of this guild's member, or of a summon of one.
    void CastleOccupied(int32_t attackerGuildId);
    void ExpelLoserGuilds(int32_t winnerGuildId);
    void RegenerateMonsters();
    /// Mails each player of the server its reward; a host without mail hands it to the character at once.
    void GiveGuildBattleRewardTo(int32_t winnerGuildId);
    /// Asks the server where the web service is, and keeps the address when it answers.
    Engine::Task<Engine::RequestOutcome<ResponseClientConfigMessage>> GetGuildWarClientConfig();

private:
    BaseGameNetworkManager* Manager() const;
    Engine::Task<> UpdateRoutine(const GuildWarMapInfo& mapInfo);
    Engine::Task<> DefenderWin(const GuildWarMapInfo& mapInfo);
    Engine::Task<> CastleOccupiedRoutine(int32_t attackerGuildId);
    void HandleGuildWarStatusAtClient(Engine::MessageContext& message);
    Engine::Task<> HandleGetGuildWarClientConfigAtServer(Engine::RequestContext context, Engine::EmptyMessage,
                                                         Engine::RequestResult<ResponseClientConfigMessage> result);
    Engine::RequestType<Engine::EmptyMessage, ResponseClientConfigMessage> ConfigRequest() const {
        return {guildWarMessageTypes.getClientConfigRequestType};
    }
    void HandOver(BasePlayerCharacterEntity& character, const Mail& reward);
    void LogUndefendedOnce(const HttpRestClient::RestClient::Result& result);

    bool _guildWarRunning = false;
    int64_t _lastOccupyTime = GuildWarClock::MIN_UNIX_SECONDS;
    int32_t _defenderGuildId = 0;
    std::string _defenderGuildName;
    std::string _defenderGuildOptions;
    bool _updating = false;
    bool _toldUndefended = false;
    Ref<GuildWarRestClient> _restClientForServer;
    Ref<GuildWarRestClient> _restClientForClient;
    Engine::Task<> _updateSchedule;
    std::vector<Engine::Task<>> _routines;
};

} // namespace Orvane::MMO
