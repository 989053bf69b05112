// A write of a character's items or gold goes out to the database service, which stalls (stopped with SIGSTOP) or is
// killed and started again, while the game's own rules try to change the same character: a potion drunk, one bought at
// the merchant, loot picked up (into the bag's last free slot too), a trade, a second write, a death that drops the
// bag; and, while a trade is
// stored, its other side is taken into play by another server and its player leaves. Whatever each rule did or was
// refused, once the store has answered and again after both players have come back, the store and the game agree, every
// item and coin is in exactly one place, no gold is below zero and no bag is over its size.

#include "MapCluster.h"

#include "engine/scene/Assets.h"
#include "gamedata/BaseGameData.h"
#include "gamedata/items/BaseItem.h"
#include "gamedata/settings/SocialSystemSetting.h"
#include "mmo/servers/handlers/MMOServerRequestHandlers.h"
#include "network/social/GuildData.h"
#include "records/rules/CharacterLookups.h"
#include "records/rules/ItemStacks.h"
#include "world/loot/ItemDropEntity.h"
#include "world/loot/ItemsContainerEntity.h"
#include "world/npc/NpcEntity.h"
#include "world/npc/PlayerCharacterNpcActionComponent.h"
#include "world/trade/PlayerCharacterDealingComponent.h"

#include <fstream>
#include <map>

namespace Orvane::MMO::Testing {
namespace {

/// The writes, each of Ada's holdings.
enum class Write { StorageIn, StorageOut, Deposit, GoldMail, MailClaim, CashPurchase, Trade, GuildFounding };
/// What the game's rules try meanwhile, on Ada; `TakenElsewhere` on Bo, the other side of Ada's trade. Ada's `Death`
/// drops her bag on the ground.
enum class Rule { UseItem, NpcPurchase, Pickup, PickupIntoLastSlot, Trade, SecondWrite, TakenElsewhere, Death };
/// What becomes of the database service as the write goes out, and on which store.
enum class Fault { Stalled, KilledFor6s, StalledOnMariaDb };

constexpr std::string_view POTION = "items/supplies/health-potion";
/// The merchant's first ware, the same potion, and its price.
constexpr int32_t POTION_PRICE = 12;
/// A cash-shop offer and what comes of it, and its price in cash.
constexpr std::string_view OFFER = "shop/offers/fortune";
constexpr std::string_view ELIXIR = "items/supplies/elixir";
constexpr int32_t CASH = 100;
constexpr int32_t CASH_PRICE = 15;
constexpr int32_t ADA_GOLD = 100;
constexpr int32_t BO_GOLD = 50;
constexpr int32_t MAILED = 50;
constexpr int32_t TRADE_PRICE = 10;
constexpr int32_t SECOND_DEPOSIT = 10;

const char* NameOf(Write write) {
    constexpr const char* names[] = {"StorageIn", "StorageOut",   "Deposit", "GoldMail",
                                     "MailClaim", "CashPurchase", "Trade",   "GuildFounding"};
    return names[static_cast<int>(write)];
}

const char* NameOf(Rule rule) {
    constexpr const char* names[] = {"UseItem", "NpcPurchase", "Pickup",         "PickupIntoLastSlot",
                                     "Trade",   "SecondWrite", "TakenElsewhere", "Death"};
    return names[static_cast<int>(rule)];
}

std::string FirstLine(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

/// The tests' own MariaDB server, which ctest starts.
std::filesystem::path MariaDbFolder() {
    return ORVANE_TEST_MARIADB_FOLDER;
}

void RunMariaDb(const std::string& statement) {
    const std::string command = "mariadb --no-defaults --socket='" + FirstLine(MariaDbFolder() / "socket") +
                                "' --user=root --execute='" + statement + "'";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("The test database server refused: " + statement);
}

int32_t DataIdOf(std::string_view path) {
    return Assets::Load<BaseGameData>(path)->DataId();
}

/// Kinds of item that do not stack and that no new character carries: one for each test item.
std::vector<int32_t> LoneKinds(const ICharacterData& one, const ICharacterData& other, size_t count) {
    std::vector<int32_t> kinds;
    for (const auto& [dataId, item] : GameInstance::Items) {
        if (kinds.size() < count && item->maxStack <= 1 && CountNonEquipItems(one, dataId) == 0 &&
            CountNonEquipItems(other, dataId) == 0)
            kinds.push_back(dataId);
    }
    return kinds;
}

/// A kind of item that stacks, that no new character carries and that the test counts nowhere: to fill a bag with.
int32_t FillerKind(const ICharacterData& one, const ICharacterData& other) {
    for (const auto& [dataId, item] : GameInstance::Items)
        if (item->maxStack > 1 && dataId != DataIdOf(POTION) && dataId != DataIdOf(ELIXIR) &&
            CountNonEquipItems(one, dataId) == 0 && CountNonEquipItems(other, dataId) == 0)
            return dataId;
    return 0;
}

/// Where things are: each of the test's lone items, by its kind, with the places that hold it; and counts.
struct Places {
    std::map<int32_t, std::vector<std::string>> of;
    int32_t potions = 0;
    int32_t elixirs = 0;
    int64_t coins = 0;

    void Bag(const IPlayerCharacterData& character, std::string_view place, const std::set<int32_t>& watched) {
        for (const CharacterItemPtr& item : character.NonEquipItems()) {
            if (!NotEmptySlot(item))
                continue;
            if (watched.contains(item->dataId))
                of[item->dataId].emplace_back(place);
            if (item->dataId == DataIdOf(POTION))
                potions += item->amount;
            if (item->dataId == DataIdOf(ELIXIR))
                elixirs += item->amount;
        }
        coins += character.Gold();
    }
    void Items(const std::vector<CharacterItemPtr>& items, std::string_view place, const std::set<int32_t>& watched) {
        for (const CharacterItemPtr& item : items)
            if (NotEmptySlot(item) && watched.contains(item->dataId))
                of[item->dataId].emplace_back(place);
    }
};

/// Gold and the bag by instance and amount: what the store and the game must agree on.
std::pair<int32_t, std::multiset<std::pair<std::string, int32_t>>> HoldingsOf(const IPlayerCharacterData& character) {
    std::multiset<std::pair<std::string, int32_t>> bag;
    for (const CharacterItemPtr& item : character.NonEquipItems())
        if (NotEmptySlot(item))
            bag.emplace(item->id, item->amount);
    return {character.Gold(), bag};
}

class HoldingsInFlight : public MapCluster, public testing::WithParamInterface<Fault> {
public:
    void SetUp() override {
        if (GetParam() == Fault::StalledOnMariaDb && !std::filesystem::exists(MariaDbFolder() / "connection"))
            GTEST_SKIP() << "The test database server is not running: run the tests through ctest";
        MapCluster::SetUp();
        if (HasFatalFailure())
            return;
        if (GetParam() == Fault::StalledOnMariaDb) {
            // The database service keeps everything in a database of its own on the MariaDB server.
            databaseName = fmt::format("orvane_holdings_{}", getpid());
            RunMariaDb("CREATE DATABASE " + databaseName + " CHARACTER SET utf8mb4");
            fs::create_directories(folder / "Config");
            std::ofstream(folder / "Config" / "serverConfig.json")
                << fmt::format(R"({{"databaseOptionIndex": 1, "mySqlConnectionString": "{} db={}"}})",
                               FirstLine(MariaDbFolder() / "connection"), databaseName);
        }
        StartAll("hollow");
        vale = ServeMapHere(CentralFixture::MapIdOf("vale"));
        // No autosave within the test: every write of a character is one that the test makes or the rules make.
        vale->autoSaveDuration = 3600;
        // A player who leaves is saved and gone at once.
        vale->playerCharacterDespawnMillisecondsDelay = 0;
        localDatabase->Client().onConnected.Add([connections = connections] { ++*connections; });
    }

    void TearDown() override {
        MapCluster::TearDown();
        if (!databaseName.empty())
            RunMariaDb("DROP DATABASE " + databaseName);
    }

    /// As Open, with the central connection ended once the player is on the map, as a player's own ends.
    void Enter(Account& account, const std::string& name) {
        CentralNetworkManager* central = Connect();
        // The central server may still be finding the database service that came back for the row before.
        UITextKeys registered = UITextKeys::NONE;
        ASSERT_TRUE(Eventually(
            [&] {
                registered = CentralFixture::Register(*central, name, "secret");
                return registered != UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
            },
            60));
        ASSERT_EQ(registered, UITextKeys::NONE);
        account.login = CentralFixture::LogIn(*central, name, "secret");
        ASSERT_EQ(CentralFixture::Create(*central, name + "char"), UITextKeys::NONE);
        account.character = CentralFixture::Characters(*central).characters.at(0);
        const ResponseSelectCharacterMessage selected = SelectWhenServed(*central, account.character->Id());
        account.visit.Enter(selected.networkAddress, selected.networkPort, account.Login());
        ASSERT_EQ(account.visit.ready, AckResponseCode::Success);
        central->StopClient();
        Engine::Destroy(&central->Owner());
    }

    Engine::NetClient& ClientOf(Account& account) { return account.visit.client; }

    /// Until the character's session has queued a write, and then at once: the write is on its way to the service.
    /// A write whose answer came within the frame that sent it is never seen queued: then it has been answered.
    bool AwaitWriteOut(const Account& account, const std::shared_ptr<std::optional<UITextKeys>>& answer) {
        return Eventually(
            [&] {
                Ada().visit.Pump();
                Bo().visit.Pump();
                const CharacterSession* session = vale->Sessions().OfCharacter(account.character->Id());
                if (answer && answer->has_value() && !(session && session->IsBusy())) {
                    std::cout << "The write was answered " << static_cast<int>(answer->value())
                              << " before it was seen on its way\n";
                    return true;
                }
                return session && session->IsBusy();
            },
            30);
    }

    void Strike() {
        if (GetParam() != Fault::KilledFor6s)
            servers[0]->Pause();
        else
            servers[0]->Kill();
    }

    void Recover() {
        const double seconds = GetParam() == Fault::KilledFor6s ? 6 : 1.5;
        const auto started = std::chrono::steady_clock::now();
        // The map server runs on meanwhile, as it would.
        (void)Eventually(
            [&] {
                Ada().visit.Pump();
                Bo().visit.Pump();
                return std::chrono::steady_clock::now() - started > std::chrono::duration<double>(seconds);
            },
            seconds * 10);
        if (GetParam() != Fault::KilledFor6s) {
            servers[0]->Resume();
        } else {
            servers[0]->Start();
            ASSERT_TRUE(servers[0]->WaitFor("Serving on")) << servers[0]->Output();
        }
    }

    /// Everything of both as stored, and the ground.
    Places StoredPlaces(const std::set<int32_t>& watched, PlayerCharacterDataPtr& storedAda,
                        PlayerCharacterDataPtr& storedBo) {
        Places places;
        const auto read = [&](const Account& account) {
            PlayerCharacterDataPtr character;
            EXPECT_TRUE(Eventually(
                [&] {
                    const auto stored = Stored(localDatabase->ReadCharacterAsync(
                        {.UserId = account.login.userId, .CharacterId = account.character->Id()}));
                    character = stored.IsDone() ? stored.Response.CharacterData : nullptr;
                    return character != nullptr;
                },
                60));
            return character;
        };
        storedAda = read(Ada());
        storedBo = read(Bo());
        if (!storedAda || !storedBo)
            return places;
        places.Bag(*storedAda, "Ada's bag", watched);
        places.Bag(*storedBo, "Bo's bag", watched);
        const auto storage = Stored(localDatabase->ReadStorageItemsAsync(
            {.StorageType = StorageType::Player, .StorageOwnerId = Ada().login.userId}));
        EXPECT_TRUE(storage.IsDone());
        places.Items(storage.Response.StorageCharacterItems, "Ada's storage", watched);
        for (const Account* account : {&Ada(), &Bo()}) {
            const auto bank = Stored(localDatabase->GetGoldAsync({.UserId = account->login.userId}));
            EXPECT_TRUE(bank.IsDone());
            places.coins += bank.Response.Gold;
            const auto mails = Stored(localDatabase->MailListAsync({.UserId = account->login.userId}));
            EXPECT_TRUE(mails.IsDone());
            for (const MailListEntry& entry : mails.Response.List) {
                const auto mail =
                    Stored(localDatabase->GetMailAsync({.MailId = entry.id, .UserId = account->login.userId}));
                if (!mail.IsDone() || mail.Response.Mail.isClaim)
                    continue;
                places.coins += mail.Response.Mail.gold;
                places.Items(mail.Response.Mail.items, "a mail", watched);
            }
        }
        const auto cash = Stored(localDatabase->GetCashAsync({.UserId = Ada().login.userId}));
        EXPECT_TRUE(cash.IsDone());
        cashLeft = cash.Response.Cash;
        return places;
    }

    /// The row: Ada's write goes out, the service stalls or dies, the rule is tried, the service comes back.
    void Run(Write write, Rule rule, int row);

    MapNetworkManager* vale = nullptr;
    /// Each row's players, made afresh: a visit's client keeps the address of what it fills in.
    std::unique_ptr<Account> ada;
    std::unique_ptr<Account> bo;
    Account& Ada() { return *ada; }
    Account& Bo() { return *bo; }
    int32_t cashLeft = 0;
    std::string databaseName;
    /// How many times the map's client of the service has connected: a stall that outlasts its patience has it give
    /// the connection up and make it anew.
    std::shared_ptr<int> connections = std::make_shared<int>(0);
};

void HoldingsInFlight::Run(Write write, Rule rule, int row) {
    this->ada = std::make_unique<Account>();
    this->bo = std::make_unique<Account>();
    Account& ada = Ada();
    Account& bo = Bo();
    Enter(ada, fmt::format("ada{}", row));
    Enter(bo, fmt::format("bo{}", row));
    ASSERT_FALSE(HasFatalFailure());
    BasePlayerCharacterEntity* adaEntity = EntityOf(*vale, ada);
    BasePlayerCharacterEntity* boEntity = EntityOf(*vale, bo);
    ASSERT_TRUE(adaEntity && boEntity);
    const Ref<BasePlayerCharacterEntity> adaRef(adaEntity);

    // Ada: 8 potions, an item to move, one to trade and 100 gold; Bo: 5 potions and 50 gold; and the lone items that
    // a mail, a storage or the ground holds.
    const std::vector<int32_t> kinds = LoneKinds(*adaEntity, *boEntity, 5);
    ASSERT_EQ(kinds.size(), 5u);
    // This very entry, under its own id.
    const auto give = [](BasePlayerCharacterEntity& character, CharacterItemPtr item) {
        AddOrSetNonEquipItems(character, item);
        FillEmptySlots(character);
        return item->id;
    };
    for (BasePlayerCharacterEntity* character : {adaEntity, boEntity}) {
        character->NonEquipItems().Clear();
        FillEmptySlots(*character);
    }
    give(*adaEntity, CharacterItem::Create(DataIdOf(POTION), 1, 8));
    give(*boEntity, CharacterItem::Create(DataIdOf(POTION), 1, 5));
    const std::string moved = give(*adaEntity, CharacterItem::Create(kinds[0]));
    const std::string traded = give(*adaEntity, CharacterItem::Create(kinds[1]));
    const CharacterItemPtr stored = CharacterItem::Create(kinds[2]);
    give(*adaEntity, stored);
    const CharacterItemPtr mailed = CharacterItem::Create(kinds[3]);
    const CharacterItemPtr loot = CharacterItem::Create(kinds[4]);
    const std::set<int32_t> watched(kinds.begin(), kinds.end());
    adaEntity->SetGold(ADA_GOLD);
    boEntity->SetGold(BO_GOLD);
    ASSERT_TRUE(Stored(MMOServerRequestHandlers::SaveCharacter(*adaEntity)));
    ASSERT_TRUE(Stored(MMOServerRequestHandlers::SaveCharacter(*boEntity)));
    Mail gift{.senderId = bo.login.userId, .senderName = "bo", .receiverId = ada.login.userId, .title = "a gift"};
    gift.items = {mailed};
    ASSERT_TRUE(Stored(localDatabase->SendMailAsync(
                           {.ReceiverId = ada.login.userId, .Mail = gift, .OpId = OperationId::Make()}))
                    .IsDone());
    ASSERT_TRUE(Stored(localDatabase->ChangeCashAsync(
                           {.UserId = ada.login.userId, .ChangeAmount = CASH, .OpId = OperationId::Make()}))
                    .IsDone());
    adaEntity->SetUserCash(CASH);
    ClientOf(ada).RegisterResponse(GameNetworkingConsts::MoveItemToStorage);
    ClientOf(ada).RegisterResponse(GameNetworkingConsts::SendMail);
    ClientOf(ada).RegisterResponse(GameNetworkingConsts::CashShopBuy);
    if (write == Write::StorageIn || write == Write::StorageOut) {
        ASSERT_EQ(ada.visit.Ask(GameNetworkingConsts::OpenStorage, {.storageType = StorageType::Player}),
                  UITextKeys::NONE);
        ASSERT_TRUE(ada.visit.PumpUntil([&] { return ada.visit.storagesOpened > 0; }));
        // The storage holds one item to take out.
        ASSERT_EQ(ada.visit.Ask(GameNetworkingConsts::MoveItemToStorage,
                                {.storageType = StorageType::Player,
                                 .storageOwnerId = ada.login.userId,
                                 .inventoryItemIndex = IndexOfNonEquipItem(*adaEntity, stored->id),
                                 .inventoryItemAmount = 1,
                                 .storageItemIndex = -1}),
                  UITextKeys::NONE);
    }
    std::optional<std::string> mailId;
    if (write == Write::MailClaim) {
        const auto mails = Stored(localDatabase->MailListAsync({.UserId = ada.login.userId}));
        ASSERT_TRUE(mails.IsDone() && !mails.Response.List.empty());
        mailId = mails.Response.List.front().id;
    }
    if (rule == Rule::PickupIntoLastSlot) {
        // The bag has one free slot, which the write may take, or the loot.
        const int32_t filler = FillerKind(*adaEntity, *boEntity);
        ASSERT_NE(filler, 0);
        const ItemListLimits limits = GetItemListLimits(*adaEntity);
        ASSERT_TRUE(limits.isLimitSlot);
        while (GetTotalItemSlot(adaEntity->NonEquipItems()) < limits.slotLimit - 1)
            give(*adaEntity, CharacterItem::Create(filler));
        ASSERT_TRUE(Stored(MMOServerRequestHandlers::SaveCharacter(*adaEntity)));
    }
    if (rule == Rule::TakenElsewhere) {
        // Another map server takes Bo into play, which this one has not heard of: its writes of Bo are refused.
        const auto taken = Stored(localDatabase->ReadCharacterAsync(
            {.UserId = bo.login.userId, .CharacterId = bo.character->Id(), .ForPlay = {.IsForPlay = true}}));
        ASSERT_TRUE(taken.IsDone() && !taken.Response.Fence.IsNone());
    }
    // What each has before the write, as play and the store have it.
    const auto adaBefore = HoldingsOf(*adaEntity);
    const auto boBefore = HoldingsOf(*boEntity);
    // The merchant and the loot wait beside Ada.
    NpcEntity* merchant = nullptr;
    for (NpcEntity* npc : Engine::World::FindAll<NpcEntity>())
        if (npc->Title() == "Pia")
            merchant = npc;
    ASSERT_TRUE(merchant);
    if (rule == Rule::NpcPurchase) {
        // Bo comes too, to trade within reach.
        adaEntity->Teleport(merchant->Owner().Position() + Vector3(1, 0, 0), {});
        boEntity->Teleport(merchant->Owner().Position() + Vector3(1.5f, 0, 0), {});
        adaEntity->NpcAction()->CallServerNpcActivate(merchant->ObjectId());
        adaEntity->NpcAction()->CallServerSelectNpcDialogMenu(0);
        ASSERT_TRUE(Eventually([&] { return adaRef && adaRef->NpcAction()->AccessingNpcShopDialog(); }, 10));
    }
    ItemDropEntity* drop = nullptr;
    const bool isPickup = rule == Rule::Pickup || rule == Rule::PickupIntoLastSlot;
    if (isPickup) {
        const std::array looters{adaEntity->Id()};
        drop = ItemDropEntity::DropItem(*adaEntity, RewardGivenType::None, loot, looters);
        ASSERT_TRUE(drop);
        StepSeconds(0.5);
    }
    const Ref<ItemDropEntity> dropRef(drop);
    const auto potionsOf = [](const IPlayerCharacterData& character) {
        return CountNonEquipItems(character, DataIdOf(POTION));
    };

    // The write goes out.
    std::shared_ptr<std::optional<UITextKeys>> answer;
    const auto trade = [&](BasePlayerCharacterEntity& giver, BasePlayerCharacterEntity& taker) {
        giver.Dealing()->CallServerSendDealingRequest(taker.ObjectId());
        taker.Dealing()->CallServerAcceptDealingRequest();
        giver.Dealing()->CallServerSetDealingItem(traded, 1);
        taker.Dealing()->CallServerSetDealingGold(TRADE_PRICE);
        giver.Dealing()->CallServerLockDealing();
        taker.Dealing()->CallServerLockDealing();
        giver.Dealing()->CallServerConfirmDealing();
        taker.Dealing()->CallServerConfirmDealing();
    };
    switch (write) {
    case Write::StorageIn:
        answer = ada.visit.Send(GameNetworkingConsts::MoveItemToStorage,
                                {.storageType = StorageType::Player,
                                 .storageOwnerId = ada.login.userId,
                                 .inventoryItemIndex = IndexOfNonEquipItem(*adaEntity, moved),
                                 .inventoryItemAmount = 1,
                                 .storageItemIndex = -1});
        break;
    case Write::StorageOut:
        answer = ada.visit.Send(GameNetworkingConsts::MoveItemFromStorage, {.storageType = StorageType::Player,
                                                                            .storageOwnerId = ada.login.userId,
                                                                            .storageItemIndex = 0,
                                                                            .storageItemAmount = 1,
                                                                            .inventoryItemIndex = -1});
        break;
    case Write::Deposit:
        answer = ada.visit.Send(GameNetworkingConsts::DepositUserGold, {.gold = ADA_GOLD});
        break;
    case Write::GoldMail:
        answer = ada.visit.Send(GameNetworkingConsts::SendMail,
                                {.receiverName = bo.character->CharacterName(), .title = "coins", .gold = MAILED});
        break;
    case Write::MailClaim:
        answer = ada.visit.Send(GameNetworkingConsts::ClaimMailItems, {.id = *mailId});
        break;
    case Write::CashPurchase:
        answer =
            ada.visit.Send(GameNetworkingConsts::CashShopBuy,
                           {.dataId = DataIdOf(OFFER), .currencyType = CashShopItemCurrencyType::CASH, .amount = 1});
        break;
    case Write::Trade:
        trade(*adaEntity, *boEntity);
        break;
    case Write::GuildFounding:
        answer = ada.visit.Send(GameNetworkingConsts::CreateGuild, {.guildName = fmt::format("Guild{}", row)});
        break;
    }
    ASSERT_TRUE(AwaitWriteOut(ada, answer)) << "the write never went out";
    const int connectionsBefore = *connections;
    Strike();
    // What lies on the ground already, left by the rows before.
    std::set<const Engine::Component*> lying;
    for (const ItemDropEntity* drop : Engine::World::FindAll<ItemDropEntity>())
        lying.insert(drop);
    for (const ItemsContainerEntity* corpse : Engine::World::FindAll<ItemsContainerEntity>())
        lying.insert(corpse);

    // Meanwhile, at once: what the rule did, seen in play.
    ASSERT_TRUE(adaRef);
    const int32_t potionsBefore = potionsOf(*adaRef);
    const int32_t goldBefore = adaRef->Gold();
    std::shared_ptr<std::optional<UITextKeys>> second;
    switch (rule) {
    case Rule::UseItem:
        adaRef->CallServerUseItem(IndexOfNonEquipItem(*adaRef, DataIdOf(POTION)));
        break;
    case Rule::NpcPurchase:
        adaRef->NpcAction()->CallServerBuyNpcItem(0, 1);
        break;
    case Rule::Pickup:
    case Rule::PickupIntoLastSlot:
        if (dropRef)
            adaRef->CallServerPickupItem(dropRef->ObjectId());
        break;
    case Rule::Trade:
        trade(*adaRef, *EntityOf(*vale, bo));
        break;
    case Rule::SecondWrite:
        second = ada.visit.Send(GameNetworkingConsts::DepositUserGold, {.gold = SECOND_DEPOSIT});
        break;
    case Rule::TakenElsewhere:
        // Bo's player goes too: nothing of Bo stays on this map once the trade has been settled.
        bo.visit.Leave();
        break;
    case Rule::Death:
        adaRef->ApplyDamage({.damageAmounts = {{GameInstance::Singleton()->DefaultDamageElement(), {5000, 5000}}}});
        EXPECT_TRUE(adaRef->IsDead());
        break;
    }
    const int32_t drunk = rule == Rule::UseItem && potionsOf(*adaRef) < potionsBefore ? 1 : 0;
    const int32_t bought = rule == Rule::NpcPurchase && potionsOf(*adaRef) > potionsBefore ? 1 : 0;
    if (bought)
        EXPECT_EQ(adaRef->Gold(), goldBefore - POTION_PRICE);
    ASSERT_NO_FATAL_FAILURE(Recover());

    // The store answers, and every write ends.
    EXPECT_TRUE(ada.visit.PumpUntil([&] {
        bo.visit.Pump();
        const CharacterSession* one = vale->Sessions().OfCharacter(ada.character->Id());
        const CharacterSession* other = vale->Sessions().OfCharacter(bo.character->Id());
        // Bo, taken elsewhere, leaves this map unsaved.
        const bool isBoDone = rule == Rule::TakenElsewhere ? !other : other && !other->IsBusy();
        return (!answer || answer->has_value()) && (!second || second->has_value()) && one && !one->IsBusy() &&
               isBoDone && adaRef->Dealing()->GetDealingState() == DealingState::None;
    })) << "the writes never ended";
    if (answer)
        std::cout << NameOf(write) << " answered " << static_cast<int>(answer->value_or(UITextKeys::NONE)) << "\n";
    const int32_t founded = write == Write::GuildFounding && answer &&
                                    answer->value_or(UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR) == UITextKeys::NONE
                                ? 1
                                : 0;
    if (founded)
        EXPECT_GT(adaRef->GuildId(), 0);
    if (rule == Rule::TakenElsewhere)
        EXPECT_EQ(HoldingsOf(*adaRef), adaBefore) << "Ada has what she had before the trade that the store refused";
    // What the rule left on the ground, once the drops that wait for the store have been made.
    std::vector<CharacterItemPtr> dropped;
    if (rule == Rule::Death) {
        StepSeconds(0.5);
        for (const ItemDropEntity* drop : Engine::World::FindAll<ItemDropEntity>())
            if (!lying.contains(drop) && drop->IsSpawned())
                std::ranges::copy(drop->DropItems(), std::back_inserter(dropped));
        for (const ItemsContainerEntity* corpse : Engine::World::FindAll<ItemsContainerEntity>())
            if (!lying.contains(corpse) && corpse->IsSpawned())
                std::ranges::copy(corpse->Items(), std::back_inserter(dropped));
        EXPECT_FALSE(dropped.empty()) << "Ada dropped nothing";
    }

    // Both leave and come back: each is stored as it leaves, and read again as it enters.
    for (Account* account : {&ada, &bo}) {
        if (account == &ada || rule != Rule::TakenElsewhere)
            account->visit.Leave();
        ASSERT_TRUE(Eventually([&] { return !vale->Sessions().OfCharacter(account->character->Id()); }, 60));
    }
    PlayerCharacterDataPtr storedAda;
    PlayerCharacterDataPtr storedBo;
    Places places = StoredPlaces(watched, storedAda, storedBo);
    ASSERT_TRUE(storedAda && storedBo);
    places.Items(dropped, "the ground", watched);
    for (const CharacterItemPtr& item : dropped)
        places.potions += NotEmptySlot(item) && item->dataId == DataIdOf(POTION) ? item->amount : 0;
    if (rule == Rule::TakenElsewhere) {
        EXPECT_EQ(HoldingsOf(*storedAda), adaBefore) << "Ada as stored";
        EXPECT_EQ(HoldingsOf(*storedBo), boBefore) << "Bo as stored, which the other server has";
    }
    for (Account* account : {&ada, &bo}) {
        MapVisit again;
        again.Enter("127.0.0.1", base + 8, account->Login());
        ASSERT_EQ(again.ready, AckResponseCode::Success);
        BasePlayerCharacterEntity* entity = EntityOf(*vale, *account);
        ASSERT_TRUE(entity);
        EXPECT_EQ(HoldingsOf(*entity), HoldingsOf(account == &ada ? *storedAda : *storedBo))
            << account->character->CharacterName() << " in play and as stored";
        again.Leave();
        ASSERT_TRUE(Eventually([&] { return !vale->Sessions().OfCharacter(account->character->Id()); }, 60));
    }

    // A service that was killed, or that stalled until its client gave the connection up and made it anew, left the
    // requests then under way unanswered, which its client says; the store's refusal of the trade and of Bo's last
    // save under the hold that it no longer has are said too.
    const bool isConnectionLost = GetParam() == Fault::KilledFor6s || *connections != connectionsBefore;
    for (const std::string& error : TakeErrors()) {
        const bool isClientLine = error.starts_with("Cannot ") && error.find(" status: ") != std::string::npos;
        const bool isRefusedTrade = error.find("together: the store refuses it") != std::string::npos;
        EXPECT_TRUE((isConnectionLost && isClientLine) ||
                    (rule == Rule::TakenElsewhere && (isClientLine || isRefusedTrade)))
            << error;
    }

    // Every item and coin in exactly one place.
    for (const int32_t kind : watched) {
        std::vector<std::string> where = ValueOr(places.of, kind);
        if (kind == loot->dataId) {
            // Loot is dropped only for its rows, and what is not picked up still lies on the ground.
            if (!isPickup)
                continue;
            if (dropRef)
                where.emplace_back("the ground");
        }
        EXPECT_EQ(where.size(), 1u) << "item " << kind << " is in " << testing::PrintToString(where);
    }
    EXPECT_EQ(places.potions + drunk - bought, 8 + 5)
        << "potions made or lost; drunk " << drunk << ", bought " << bought;
    EXPECT_EQ(places.coins + POTION_PRICE * bought + GuildData::SystemSetting().CreateGuildRequiredGold() * founded,
              ADA_GOLD + BO_GOLD)
        << "gold made or lost; bought " << bought << ", founded " << founded;
    EXPECT_EQ(cashLeft + CASH_PRICE * places.elixirs, CASH) << "cash made or lost";
    for (const PlayerCharacterDataPtr& character : {storedAda, storedBo}) {
        EXPECT_GE(character->Gold(), 0) << character->CharacterName();
        const ItemListLimits limits = GetItemListLimits(*character);
        if (limits.isLimitSlot)
            EXPECT_LE(GetTotalItemSlot(character->NonEquipItems()), limits.slotLimit) << character->CharacterName();
    }
}

TEST_P(HoldingsInFlight, NothingThatTheRulesDoMeanwhileIsUndoneDoubledOrOverdrawn) {
    constexpr std::array writes{Write::StorageIn, Write::StorageOut,   Write::Deposit, Write::GoldMail,
                                Write::MailClaim, Write::CashPurchase, Write::Trade,   Write::GuildFounding};
    constexpr std::array rules{Rule::UseItem, Rule::NpcPurchase, Rule::Pickup,        Rule::PickupIntoLastSlot,
                               Rule::Trade,   Rule::SecondWrite, Rule::TakenElsewhere};
    int row = 0;
    for (const Write write : writes) {
        for (const Rule rule : rules) {
            // A trade does not meet another trade; only a trade has another side to be taken elsewhere.
            if ((write == Write::Trade && rule == Rule::Trade) ||
                (write != Write::Trade && rule == Rule::TakenElsewhere))
                continue;
            // The killed service's rows, and those on MariaDB: one rule of each kind for each write, taking turns.
            ++row;
            if (GetParam() != Fault::Stalled && row % 3 != 0)
                continue;
            SCOPED_TRACE(fmt::format("{} while {} is stored", NameOf(rule), NameOf(write)));
            std::cout << "Row " << row << ": " << NameOf(rule) << " while " << NameOf(write) << " is stored\n";
            Run(write, rule, row);
            if (HasFatalFailure())
                return;
        }
    }
    // A death while the storage move is stored, on the store that stalls: the map drops the bag of the dead.
    if (GetParam() == Fault::Stalled) {
        BaseMapInfo& vale = *BaseGameEntity::CurrentMapInfo();
        vale.playerDeadDropsNonEquipItems = true;
        SCOPED_TRACE("Death while StorageIn is stored");
        std::cout << "Row " << row + 1 << ": Death while StorageIn is stored\n";
        Run(Write::StorageIn, Rule::Death, row + 1);
        vale.playerDeadDropsNonEquipItems = false;
        if (HasFatalFailure())
            return;
    }
    // The rows on MariaDB were stored there.
    if (GetParam() == Fault::StalledOnMariaDb)
        EXPECT_NO_THROW(RunMariaDb("SELECT COUNT(*) FROM " + databaseName + ".characters"));
}

std::string NameOfFault(const testing::TestParamInfo<Fault>& info) {
    constexpr const char* names[] = {"Stalled", "KilledFor6s", "StalledOnMariaDb"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Faults, HoldingsInFlight,
                         testing::Values(Fault::Stalled, Fault::KilledFor6s, Fault::StalledOnMariaDb), NameOfFault);

} // namespace
} // namespace Orvane::MMO::Testing
