#include "ClusterPlayer.h"

#include "CentralFixture.h"
#include "MapEntering.h"
#include "engine/base/Containers.h"
#include "engine/base/ScopeExit.h"
#include "engine/net/NetGameManager.h"
#include "entities/BaseGameEntity.h"
#include "entities/characters/CharacterInputState.h"
#include "entities/movement/protocol/EntityMovementFunctions.h"
#include "entities/movement/protocol/MovementMessages.h"
#include "mmo/client/MMOClientInstance.h"
#include "mmo/servers/central/CentralNetworkManager.h"
#include "mmo/servers/config/ServerConfig.h"
#include "network/GameNetworkingConsts.h"
#include "network/requests/GameRequests.h"
#include "records/entries/CharacterItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <random>
#include <set>

namespace Orvane::MMO::Testing {

using Engine::AckResponseCode;

Orvane::Testing::ServerProcess::Options ClusterProcess(const std::filesystem::path& folder,
                                                       std::vector<std::string> arguments) {
    return {.arguments = std::move(arguments),
            .environment = {std::string(ServerSecrets::CLUSTER_CONNECT_KEY) + "=" + CLUSTER_KEY,
                            std::string(ServerSecrets::DATABASE_CONNECT_KEY) + "=" + DATABASE_KEY},
            .folder = folder};
}

uint32_t KillSeed() {
    const char* given = std::getenv("ORVANE_KILL_SEED");
    const uint32_t seed = given ? static_cast<uint32_t>(std::strtoul(given, nullptr, 10)) : std::random_device{}();
    std::cout << "Seed " << seed << " (ORVANE_KILL_SEED repeats it)\n";
    return seed;
}

void ClusterPlayer::Count(const Sent& sent) {
    ++acknowledged;
    switch (sent.request) {
    case Request::Deposit:
        gold -= sent.amount;
        bank += sent.amount;
        break;
    case Request::Withdrawal:
        gold += sent.amount;
        bank -= sent.amount;
        break;
    case Request::GoldMail:
        gold -= sent.amount;
        sent.receiver->inbox += sent.amount;
        break;
    case Request::MailClaim:
        gold += sent.amount;
        inbox -= sent.amount;
        break;
    case Request::ItemMove:
        break;
    }
}

void ClusterPlayer::Doubt(std::shared_ptr<const Sent> sent) {
    AddDoubt(*sent, 1);
    unsettled.push_back(std::move(sent));
}

void ClusterPlayer::AddDoubt(const Sent& sent, int sign) {
    if (sent.IsGold())
        goldInDoubt += sign * sent.amount;
    else
        itemMovesInDoubt += sign;
    if (sent.IsMail())
        sent.receiver->inboxInDoubt += sign * sent.amount;
}

void ClusterPlayer::Settle() {
    std::erase_if(unsettled, [&](const std::shared_ptr<const Sent>& sent) {
        if (!sent->IsKnown())
            return false;
        AddDoubt(*sent, -1);
        if (sent->IsDone())
            Count(*sent);
        return true;
    });
}

void ClusterPlayer::Pump() const {
    if (map && map->IsRunning()) {
        map->Update();
        map->Flush();
    }
}

void ClusterPlayer::SendPlace(MovementState movement, float yawDegrees) {
    SyncTransformMessage transform;
    transform.movementState = movement;
    const bool isTeleport = std::exchange(isConfirmingTeleport, false);
    if (isTeleport)
        transform.movementState |= MovementState::IsTeleport;
    transform.position = at;
    transform.compressedYaw = GetCompressedAngle(yawDegrees);
    transform.timestamp = map->ServerTimestamp();
    map->Send({BaseGameEntity::STATE_DATA_CHANNEL,
               isTeleport ? Engine::DeliveryMethod::ReliableOrdered : Engine::DeliveryMethod::Sequenced},
              GameNetworkingConsts::EntityState, [&](Engine::WireWriter& writer) {
                  writer.Packed(*objectId);
                  writer.Packed(static_cast<uint16_t>(CharacterInputState::IsMoving));
                  transform.Transfer(writer, false);
              });
}

std::optional<MMOWarpMessage> ClusterPlayerDriver::CentralLogin(ClusterPlayer& player, bool isNew) const {
    auto* central = Engine::World::Create("Player")->AddComponent<CentralNetworkManager>();
    const Engine::ScopeExit done([&] { Engine::Destroy(&central->Owner()); });
    if (carryCentral)
        carryCentral(*central);
    if (!wait(30, [&] {
            if (!central->IsClient())
                central->StartClient("127.0.0.1", centralPort);
            return central->IsClientConnected();
        }))
        return std::nullopt;
    if (isNew) {
        EXPECT_EQ(CentralFixture::Register(*central, player.name, "secret"), UITextKeys::NONE);
    }
    std::optional<ResponseUserLoginMessage> login;
    central->RequestUserLogin(
        player.name, "secret",
        [&](const Engine::ResponseContext&, AckResponseCode code, const ResponseUserLoginMessage& response) {
            login = code == AckResponseCode::Success
                        ? response
                        : ResponseUserLoginMessage{.message = UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR};
        });
    if (!wait(15, [&] { return login.has_value(); }) || login->message != UITextKeys::NONE) {
        if (tell)
            tell(fmt::format("{}'s login was refused ({})", player.name,
                             static_cast<int>(login ? login->message : UITextKeys::NONE)));
        return std::nullopt;
    }
    player.login = *login;
    if (isNew) {
        EXPECT_EQ(CentralFixture::Create(*central, player.name + "char"), UITextKeys::NONE);
        player.character = CentralFixture::Characters(*central).characters.at(0);
    }
    // The character's map server may not have joined the cluster yet.
    const auto start = ClusterPlayer::Clock::now();
    while (SecondsSince(start) < 15) {
        std::optional<ResponseSelectCharacterMessage> selected;
        central->RequestSelectCharacter(player.character->Id(),
                                        [&](const Engine::ResponseContext&, AckResponseCode,
                                            const ResponseSelectCharacterMessage& response) { selected = response; });
        if (!wait(15, [&] { return selected.has_value(); }))
            return std::nullopt;
        if (selected->message == UITextKeys::NONE)
            return MMOWarpMessage{.networkAddress = selected->networkAddress, .networkPort = selected->networkPort};
        if (selected->message != UITextKeys::UI_ERROR_MAP_SERVER_NOT_READY) {
            if (tell)
                tell(fmt::format("{}'s selection was refused ({})", player.name, static_cast<int>(selected->message)));
            return std::nullopt;
        }
    }
    return std::nullopt;
}

bool ClusterPlayerDriver::Enter(ClusterPlayer& player, const MMOWarpMessage& server, const Listening& listening) const {
    player.map = std::make_unique<Engine::NetClient>();
    Engine::NetClient& client = *player.map;
    client.connectKey = "Orvane";
    // A server that went silent is gone as soon as it is for the game's own client.
    client.silenceLimitSeconds = MMOClientInstance::MAP_SILENCE_LIMIT_SECONDS;
    if (carryMap)
        carryMap(client);
    client.RegisterResponse(Engine::NetGameManager::ENTER_GAME);
    client.RegisterResponse(Engine::NetGameManager::CLIENT_READY);
    // The character comes in where it was stored, and walks on from there.
    player.objectId.reset();
    client.RegisterMessage(Engine::LayerMessage::SPAWN,
                           [&player, &client, onSpawn = listening.onSpawn](Engine::MessageContext& message) {
                               const auto header = message.reader.Read<Engine::SpawnHeader>();
                               const bool isOwn = client.Id() == header.owner;
                               if (isOwn) {
                                   player.objectId = header.objectId;
                                   player.at = header.position;
                                   player.stepped = ClusterPlayer::Clock::now();
                               }
                               if (onSpawn)
                                   onSpawn(header, isOwn);
                           });
    if (listening.listen)
        listening.listen(client);
#define ORVANE_TEST_ALLOW_SENDING(id, name, ...) client.RegisterResponse(GameNetworkingConsts::name);
    ORVANE_ALL_REQUESTS(ORVANE_TEST_ALLOW_SENDING)
#undef ORVANE_TEST_ALLOW_SENDING
    if (!client.Start(server.networkAddress, static_cast<uint16_t>(server.networkPort)) || !wait(5, [&] {
            player.Pump();
            return client.IsConnected();
        }))
        return false;
    std::optional<AckResponseCode> ready;
    bool refused = false;
    SendMapEntering(
        client, player.Login(), [&](AckResponseCode code) { refused = code != AckResponseCode::Success; },
        [&](AckResponseCode readiness) { ready = readiness; });
    if (!wait(10,
              [&] {
                  player.Pump();
                  return ready.has_value() || refused || !client.IsRunning();
              }) ||
        ready != AckResponseCode::Success || (listening.waitsForCharacter && !wait(5, [&] {
                                                  player.Pump();
                                                  return player.objectId.has_value();
                                              }))) {
        if (tell)
            tell(fmt::format("{} could not enter on port {} ({})", player.name, server.networkPort,
                             refused ? "refused"
                             : ready ? "not ready"
                                     : "no answer"));
        return false;
    }
    std::optional<UITextKeys> opened;
    client.SendRequest(GameNetworkingConsts::OpenStorage, {.storageType = StorageType::Player},
                       [&](const Engine::ResponseContext&, AckResponseCode, const ResponseOpenStorageMessage& answer) {
                           opened = answer.message;
                       });
    player.isIn = wait(10,
                       [&] {
                           player.Pump();
                           return opened.has_value();
                       }) &&
                  opened == UITextKeys::NONE;
    return player.isIn;
}

bool ClusterPlayerDriver::Stock(ClusterPlayer& player, int32_t gold, std::span<const int32_t> kinds) const {
    const auto banked = Stored(database().ChangeGoldAsync({.UserId = player.login.userId, .ChangeAmount = gold}));
    if (!banked || !banked->IsDone())
        return false;
    player.bank = banked->Response.Gold;
    std::vector<CharacterItemPtr> items;
    for (const int32_t kind : kinds)
        items.push_back(CharacterItem::Create(kind));
    const auto read = Stored(database().ReadStorageItemsAsync(
        {.StorageType = StorageType::Player, .StorageOwnerId = player.login.userId, .ReadForUpdate = true}));
    if (!read || !read->IsDone())
        return false;
    const auto stored = Stored(database().UpdateStorageItemsAsync(
        {.StorageType = StorageType::Player, .StorageOwnerId = player.login.userId, .StorageItems = items}));
    return stored && stored->IsDone();
}

bool ClusterPlayerDriver::SendItemMove(ClusterPlayer& player, const std::vector<int32_t>& kinds,
                                       const std::function<bool()>& fromStorage,
                                       const std::shared_ptr<Sent>& sent) const {
    const auto held = Stored(
        database().ReadStorageItemsAsync({.StorageType = StorageType::Player, .StorageOwnerId = player.login.userId}));
    const auto read =
        Stored(database().ReadCharacterAsync({.UserId = player.login.userId, .CharacterId = player.character->Id()}));
    if (!held || !held->IsDone() || !read || !read->IsDone() || !read->Response.CharacterData)
        return false;
    // Where the first of the test's items stands among the slots, if any does.
    const auto index = [&](const auto& slots) {
        int32_t i = 0;
        for (const CharacterItemPtr& slot : slots) {
            if (NotEmptySlot(slot) && std::ranges::find(kinds, slot->dataId) != kinds.end())
                return i;
            ++i;
        }
        return int32_t{-1};
    };
    const int32_t inStorage = index(held->Response.StorageCharacterItems);
    const int32_t inBag = index(read->Response.CharacterData->NonEquipItems());
    sent->request = Request::ItemMove;
    if (inStorage >= 0 && (inBag < 0 || fromStorage())) {
        player.map->SendRequest(GameNetworkingConsts::MoveItemFromStorage,
                                {.storageType = StorageType::Player,
                                 .storageOwnerId = player.login.userId,
                                 .storageItemIndex = inStorage,
                                 .storageItemAmount = 1,
                                 .inventoryItemIndex = -1},
                                AnswerTo(sent));
    } else if (inBag >= 0) {
        player.map->SendRequest(GameNetworkingConsts::MoveItemToStorage,
                                {.storageType = StorageType::Player,
                                 .storageOwnerId = player.login.userId,
                                 .inventoryItemIndex = inBag,
                                 .inventoryItemAmount = 1,
                                 .storageItemIndex = -1},
                                AnswerTo(sent));
    } else {
        return false;
    }
    return true;
}

std::optional<std::map<int32_t, std::vector<std::string>>>
ClusterPlayerDriver::ItemPlaces(const std::vector<const ClusterPlayer*>& players,
                                const std::vector<int32_t>& kinds) const {
    std::map<int32_t, std::vector<std::string>> found;
    const auto add = [&](const CharacterItemPtr& item) {
        if (NotEmptySlot(item) && std::ranges::find(kinds, item->dataId) != kinds.end())
            found[item->dataId].insert(found[item->dataId].end(), item->amount, item->id);
    };
    for (const ClusterPlayer* player : players) {
        const auto held = Stored(database().ReadStorageItemsAsync(
            {.StorageType = StorageType::Player, .StorageOwnerId = player->login.userId}));
        const auto read = Stored(
            database().ReadCharacterAsync({.UserId = player->login.userId, .CharacterId = player->character->Id()}));
        if (!held || !held->IsDone() || !read || !read->IsDone() || !read->Response.CharacterData)
            return std::nullopt;
        std::ranges::for_each(held->Response.StorageCharacterItems, add);
        std::ranges::for_each(read->Response.CharacterData->NonEquipItems(), add);
        std::ranges::for_each(read->Response.CharacterData->EquipItems(), add);
    }
    return found;
}

std::set<int32_t> KindsCarried(const PlayerCharacterData& character) {
    std::set<int32_t> carried;
    for (const auto* list : {&character.NonEquipItems(), &character.EquipItems()})
        for (const CharacterItemPtr& item : *list)
            if (NotEmptySlot(item))
                carried.insert(item->dataId);
    return carried;
}

void ExpectEachItemInOnePlace(const std::map<int32_t, std::vector<std::string>>& places,
                              const std::vector<int32_t>& kinds) {
    std::set<std::string> instances;
    for (const int32_t kind : kinds) {
        const std::vector<std::string> ids = Engine::ValueOr(places, kind);
        EXPECT_EQ(ids.size(), 1) << "item " << kind;
        instances.insert(ids.begin(), ids.end());
    }
    EXPECT_EQ(instances.size(), kinds.size());
}

} // namespace Orvane::MMO::Testing
