#include <cmath>
#include <limits>

#include "faults/FaultTest.h"
#include "gamedata/settings/SocialSystemSetting.h"
#include "network/handlers/IServerStorageHandlers.h"
#include "world/buildings/BuildingSaveData.h"
#include "world/buildings/StorageEntity.h"
#include "world/loot/ItemDropEntity.h"

namespace Orvane {
namespace {

namespace Id = GameNetworkingConsts;
using Testing::Guest;

/// What a hostile client puts where a request or a remote call wants a number or an id: variant `k` of negative,
/// huge, empty, foreign and out-of-place values. A list gets the same entry three times over.
struct Hostile {
    static constexpr int VARIANTS = 8;

    int k = 0;
    std::array<uint32_t, VARIANTS> objectIds{};
    std::array<std::string, VARIANTS> ids{};

    template <class T>
    void Value(T& value) {
        static constexpr int32_t INTS[] = {
            -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), 1'000'000, 0, 1, -100, 9};
        static constexpr uint8_t BYTES[] = {255, 128, 0, 1, 2, 7, 200, 3};
        static constexpr float FLOATS[] = {NAN, INFINITY, -INFINITY, 1e30f, -1e30f, 0, -1, 1e-40f};
        if constexpr (std::same_as<T, bool>) {
            value = k % 2 == 1;
        } else if constexpr (std::is_enum_v<T> || (std::unsigned_integral<T> && sizeof(T) == 1)) {
            value = static_cast<T>(BYTES[k]);
        } else if constexpr (std::signed_integral<T>) {
            value = static_cast<T>(INTS[k]);
        } else if constexpr (std::unsigned_integral<T>) {
            value = static_cast<T>(objectIds[k]);
        } else if constexpr (std::floating_point<T>) {
            value = FLOATS[k];
        } else if constexpr (std::same_as<T, std::string>) {
            value = ids[k];
        } else if constexpr (std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3>) {
            value = T(FLOATS[k]);
        } else if constexpr (std::same_as<T, glm::quat> || Engine::WireDictionary<T>) {
            value = {};
        } else if constexpr (Engine::WireSharedRecord<T>) {
            value = std::make_shared<typename T::element_type>();
            Value(*value);
        } else if constexpr (std::ranges::range<T>) {
            value.resize(3);
            for (auto& element : value)
                Value(element);
        } else {
            value.Transfer(*this);
        }
    }

    // Every way in which a record may name its fields.
    void Values(auto&... values) { (Value(values), ...); }
    void Packed(auto& value) { Value(value); }
    void Fixed(auto& value) { Value(value); }
    void Byte(auto& value) { Value(value); }
    void Bool(bool& value) { Value(value); }
    void Float(float& value) { Value(value); }
    void String(std::string& value) { Value(value); }
    void IntArray(std::vector<int32_t>& values) { Value(values); }
    void Record(auto& record) { Value(record); }
    void List(auto& elements) { Value(elements); }
    void Vector(auto& value) { Value(value); }
    void Rotation(glm::quat& value) { Value(value); }

    /// The arguments of a remote call of these parameters, as they go on the wire.
    template <class... Parameters>
    std::vector<uint8_t> Arguments() {
        std::tuple<Parameters...> arguments;
        std::apply([&](auto&... values) { (Value(values), ...); }, arguments);
        return std::apply([](const auto&... values) { return Engine::ToWireBytes(values...); }, arguments);
    }
};

/// Alice hosts, with Eve and Mallory joined. Mallory's client sends what it likes.
class HostileClient : public Testing::GameTest {
protected:
    void SetUp() override {
        AddFiles(
            {{"items/pebble.json",
              R"({"type": "JunkItem", "id": "pebble", "maxStack": 10, "sellPrice": 3, "dismantleReturnGold": 3})"},
             {"entities/chest.json", R"({"components": {"NetIdentity": {}, "StorageEntity": {"maxHp": 10}}})"},
             {"items/chest.json", R"({"type": "BuildingItem", "id": "chest", "buildingEntity": "entities/chest"})"}});
        LoadGame(R"({"startGold": 1500, "startItems": [{"item": "items/pebble", "amount": 10}]})");
        // Founding a guild is free here, so that no gold may honestly leave the game.
        game->GetSocialSystemSetting()->createGuildRequiredGold = 0;
        StartGame(R"({"startGold": 1500, "startItems": [{"item": "items/pebble", "amount": 10}]})");
        BuildingSaveData chest;
        chest.SetId("box");
        chest.SetCurrentHp(10);
        chest.SetPosition({1, 0, 1});
        chest.SetCreatorId("Alice");
        chest.SetEntityId(Assets::Load<StorageEntity>("entities/chest")->EntityId());
        ASSERT_TRUE(manager->CreateBuildingEntity(chest, true));
        Storages().SetStorageItems({StorageType::Building, "box"}, {Pebbles(5)});
        Storages().SetStorageItems({StorageType::Player, "Alice"}, {Pebbles(4)});
        eve = &AddGuest("Eve");
        mallory = &AddGuest("Mallory");
        ASSERT_TRUE(eve->entity && mallory->entity);
        Storages().SetStorageItems({StorageType::Player, "Eve"}, {Pebbles(6)});
    }

    static IServerStorageHandlers& Storages() { return *BaseGameNetworkManager::Singleton()->ServerStorageHandlers(); }
    static CharacterItemPtr Pebbles(int32_t amount) {
        return CharacterItem::Create(DataIdOf("items/pebble"), 1, amount);
    }
    static int32_t PebblesIn(std::span<const CharacterItemPtr> items) {
        int32_t count = 0;
        for (const CharacterItemPtr& item : items)
            count += item && item->dataId == DataIdOf("items/pebble") ? item->amount : 0;
        return count;
    }

    /// Everything about a bystander that a hostile client must not touch, but for the hit points, which hunger and
    /// thirst take from everybody alike as time goes by.
    static std::string Standing(const BasePlayerCharacterEntity& character) {
        const Vector3 at = character.Owner().Position();
        return fmt::format("{} gold, {} banked, {} pebbles, {} stored, party {}, guild {}, at {:.2f} {:.2f}",
                           character.Gold(), character.UserGold(), PebblesIn(character.NonEquipItems().Elements()),
                           PebblesIn(Storages().GetStorageItems({StorageType::Player, character.Id()})),
                           character.PartyId(), character.GuildId(), at.x, at.z);
    }

    /// Mallory's gold, with each pebble at the price that selling or dismantling it brings, wherever it lies.
    int64_t MalloryWorth() const {
        const BasePlayerCharacterEntity& self = *mallory->entity;
        int32_t pebbles = PebblesIn(self.NonEquipItems().Elements()) +
                          PebblesIn(Storages().GetStorageItems({StorageType::Player, "Mallory"}));
        for (const ItemDropEntity* drop : World::FindAll<ItemDropEntity>())
            pebbles += PebblesIn(drop->DropItems());
        return int64_t{self.Gold()} + self.UserGold() + 3 * int64_t{pebbles};
    }

    /// Nothing may be made from nothing, lost or owed, after any one message: a deposit of -1 that a withdrawal
    /// of -1 undoes would still be a fault.
    void ExpectUnchanged(const std::string& after) {
        const BasePlayerCharacterEntity& self = *mallory->entity;
        const bool isSound = self.Gold() >= 0 && self.UserGold() >= 0 &&
                             std::ranges::all_of(self.NonEquipItems().Elements(), [](const CharacterItemPtr& item) {
                                 return !item || item->amount >= 0;
                             });
        EXPECT_TRUE(isSound && MalloryWorth() == _worth && World() == _world)
            << "after " << after << ": Mallory has " << Standing(self) << " worth " << MalloryWorth() << ", not "
            << _worth << ". " << World();
    }

    std::string World() const {
        return fmt::format("Alice: {}. Eve: {}. The chest holds {}.", Standing(*player), Standing(*eve->entity),
                           PebblesIn(Storages().GetStorageItems({StorageType::Building, "box"})));
    }

    Hostile Values(int k) const {
        const auto itemOf = [](const BasePlayerCharacterEntity& character) {
            return character.NonEquipItems().Count() > 0 ? character.NonEquipItems()[0]->id : std::string("none");
        };
        return {.k = k,
                .objectIds = {player->ObjectId(), eve->entity->ObjectId(), World::Find<StorageEntity>()->ObjectId(),
                              mallory->entity->ObjectId(), 0, std::numeric_limits<uint32_t>::max(), 1'000'000,
                              eve->entity->ObjectId()},
                .ids = {"Alice", "Eve", itemOf(*eve->entity), itemOf(*player), itemOf(*mallory->entity), "",
                        "../../../x", std::string(300, 'x')}};
    }

    template <class Request, class Response>
    void SendHostile(Engine::RequestType<Request, Response> type, int k) {
        Request request{};
        Hostile values = Values(k);
        values.Value(request);
        // Twice in one frame, as a client that hopes to be paid twice would.
        for (int copy = 0; copy < 2; ++copy) {
            ++asked;
            mallory->client.SendRequest(
                type, request,
                [this](const Engine::ResponseContext&, AckResponseCode, const Response&) { ++answered; });
        }
        EXPECT_TRUE(StepUntil([&] { return answered == asked; }, 35)) << "request " << type.id << " went unanswered";
        Step();
        ExpectUnchanged(fmt::format("request {} with values {}", type.id, k));
    }

    /// A call to every field, list and remote call of the object, with arguments shaped as each of those of the
    /// calls that a player's character takes.
    void CallEverything(uint32_t objectId, int variants) {
        constexpr uint16_t MOST_ELEMENTS = 160;
        for (uint16_t element = 0; element < MOST_ELEMENTS; ++element) {
            for (int k = 0; k < variants; ++k) {
                Hostile values = Values(k);
                const std::vector<uint8_t> shapes[] = {
                    values.Arguments<>(),
                    values.Arguments<int32_t>(),
                    values.Arguments<int32_t, int32_t>(),
                    values.Arguments<uint32_t>(),
                    values.Arguments<uint32_t, uint8_t>(),
                    values.Arguments<uint32_t, int32_t>(),
                    values.Arguments<uint32_t, int32_t, int32_t>(),
                    values.Arguments<uint32_t, std::string>(),
                    values.Arguments<std::string, int32_t>(),
                    values.Arguments<std::string>(),
                    values.Arguments<uint8_t>(),
                    values.Arguments<int32_t, bool>(),
                    values.Arguments<std::string, uint8_t, std::string>(),
                    values.Arguments<int32_t, int32_t, std::string, Vector3>(),
                    values.Arguments<int32_t, Vector3, Vector3, uint32_t>(),
                };
                for (const std::vector<uint8_t>& arguments : shapes) {
                    for (int copy = 0; copy < 2; ++copy) {
                        mallory->client.Send({}, Engine::LayerMessage::ELEMENT, objectId, element,
                                             [&](Engine::WireWriter& writer) { writer.Bytes(arguments); });
                    }
                }
            }
            Step(2);
            ExpectUnchanged(fmt::format("call {} of object {}", element, objectId));
        }
    }

    Guest* eve = nullptr;
    Guest* mallory = nullptr;
    std::string _world;
    int64_t _worth = 0;
    int asked = 0;
    int answered = 0;
};

TEST_F(HostileClient, ConservesGoldAndItemsAndTouchesNobodyElse) {
    Give(*mallory->entity, "items/pebble", 10);
    Storages().SetStorageItems({StorageType::Player, "Mallory"}, {Pebbles(2)});
    Step(3);
    _world = World();
    _worth = MalloryWorth();

    for (int k = 0; k < Hostile::VARIANTS; ++k) {
#define ORVANE_SEND_HOSTILE(id, name, ...) SendHostile(Id::name, k);
        ORVANE_ALL_REQUESTS(ORVANE_SEND_HOSTILE)
#undef ORVANE_SEND_HOSTILE
    }

    CallEverything(mallory->entity->ObjectId(), Hostile::VARIANTS);
    for (const uint32_t other : {player->ObjectId(), eve->entity->ObjectId(), World::Find<StorageEntity>()->ObjectId()})
        CallEverything(other, 2);
    StepSeconds(1);

    EXPECT_EQ(player->CurrentHp(), eve->entity->CurrentHp());
    std::cout << "Mallory ends with " << Standing(*mallory->entity) << std::endl;
    // A real client never sends what it has not registered, and the host says so.
    for (const std::string& error : TakeErrors())
        EXPECT_THAT(error, testing::EndsWith("is not registered"));

    // The host still answers, and an honest request still goes through.
    EXPECT_EQ(Ask(*eve, Id::DepositUserGold, {.gold = 10}).response.message, UITextKeys::NONE);
    EXPECT_EQ(eve->entity->UserGold(), 10);
    TakeWarnings();
}

} // namespace
} // namespace Orvane
