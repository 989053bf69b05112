/*
 * Checks that world records keep their meaning when they are written, read, loaded from JSON or
 * validated. The fixture registers the world types before a test body runs and resets the core
 * after it. Records are compared through their wire bytes, while dialog graphs and quests are
 * built as assets and inspected directly.
 */
#include "core/CoreTypes.h"
#include "core/DevExtUtils.h"
#include "support/EngineTest.h"
#include "world/WorldTypes.h"
#include "world/buildings/BuildingSaveData.h"
#include "world/buildings/LockPasswords.h"
#include "world/dialogs/NpcDialog.h"
#include "world/dialogs/NpcDialogGraph.h"
#include "world/quests/Quest.h"
#include "world/trade/DealingCharacterItems.h"

namespace Orvane {
namespace {

class WorldRecords : public Testing::EngineTest {
public:
    WorldRecords() { RegisterWorldTypes(); }
    ~WorldRecords() override { ResetCore(); }
};

TEST_F(WorldRecords, ABuildingHasAFixedWireFormToWhichAddOnsAppend) {
    // Must be registered before the record is written: the hook's one Bool becomes the last value
    // of the expected bytes.
    DevExtUtils::AddStaticMethod("BuildingSaveDataExtensions", "SerializeBuildingSaveData",
                                 [](const IBuildingSaveData&, Engine::WireWriter& writer) { writer.Bool(true); });
    BuildingSaveData record;
    record.SetId("b1");
    record.SetEntityId(-2);
    record.SetCurrentHp(70);
    record.SetRemainsLifeTime(1.5f);
    record.SetIsLocked(true);
    record.SetPosition({1, 2, 3});
    record.SetRotation({0, 90, 0});
    record.SetCreatorId("c");
    record.SetCreatorName("Ann");
    record.SetExtraData("255:1");

    // Spelled out by hand so that a change in field order or width fails here. The two empty
    // strings are fields that the record never set; they are written all the same.
    Engine::WireWriter expected;
    expected.Values(std::string("b1"), std::string());
    expected.Fixed(int32_t{-2});
    expected.Fixed(int32_t{70});
    expected.Values(1.5f, true, std::string(), Vector3(1, 2, 3), Vector3(0, 90, 0), std::string("c"),
                    std::string("Ann"), std::string("255:1"), true);
    const std::vector<uint8_t> bytes = Engine::ToWireBytes(record);
    EXPECT_THAT(bytes, testing::ElementsAreArray(expected.Data()));

    // Compares the copy by writing it again, which runs the hook once more, so both byte lists end
    // with its true.
    Engine::WireReader reader(bytes);
    BuildingSaveData copy;
    CloneTo(DeserializeBuildingSaveData(reader), copy);
    EXPECT_EQ(Engine::ToWireBytes(copy), bytes);
}

TEST_F(WorldRecords, ALockKeepsOnlyASaltedHash) {
    const std::string stored = LockPasswords::Protect("123456");
    EXPECT_THAT(stored, testing::StartsWith("$argon2id$"));
    // Each call salts anew, so equal passwords give different texts and a lock can only be checked
    // through Matches.
    EXPECT_NE(stored, LockPasswords::Protect("123456"));
    EXPECT_TRUE(LockPasswords::Matches(stored, "123456"));
    // The stored text is itself among the wrong guesses: knowing the hash must not open the lock.
    for (const std::string& wrong : {std::string(), std::string("123457"), stored})
        EXPECT_FALSE(LockPasswords::Matches(stored, wrong));
    EXPECT_TRUE(LockPasswords::Matches(LockPasswords::Protect(""), ""));
}

TEST_F(WorldRecords, AnOfferThatClaimsMoreEntriesThanItHasFailsToRead) {
    // The bytes hold one number, 2147483647, and no entries after it.
    const std::vector<uint8_t> bytes = Engine::ToWireBytes(INT32_MAX);
    Engine::WireReader reader(bytes);
    EXPECT_THROW(reader.Read<DealingCharacterItems>(), Engine::WireError);
}

TEST_F(WorldRecords, AGraphNamesItsDialogsByPositionAsSoonAsItIsLoaded) {
    // Node 0 links forward to "#shop", which is node 2; node 1 is not a dialog.
    AddFiles({{"dialogs/smith.json", R"({"type": "NpcDialogGraph", "nodes": [
        {"type": "NpcDialog", "menus": [{"dialog": "#shop"}]}, {"type": "TestNpcConditionCallback"},
        {"type": "NpcDialog", "assetName": "shop", ".type": "Shop"}]})"}});
    auto* shop = Assets::Load<NpcDialog>("dialogs/smith#shop");
    // The id comes from the graph's name and the node's position, "smith 2", not from the asset
    // name "shop".
    EXPECT_EQ(shop->DataId(), BaseNpcDialog::MakeDataId("smith 2"));

    // Node 1 leaves a null in its place, so an index in this list is still the node's position.
    const std::vector<BaseNpcDialog*> dialogs = Assets::Load<NpcDialogGraph>("dialogs/smith")->GetDialogs();
    ASSERT_THAT(dialogs, testing::ElementsAre(testing::NotNull(), nullptr, shop));

    auto& start = *Cast<NpcDialog>(dialogs[0]);
    // There is one menu, so index 7 is out of range and must leave menu 0 linked to the shop.
    // Index 0 with null clears that link.
    start.SetDialogByPort("menus 7", nullptr);
    EXPECT_EQ(start.menus[0].dialog, shop);
    start.SetDialogByPort("menus 0", nullptr);
    start.SetDialogByPort("warpCancelDialog", shop);
    EXPECT_EQ(start.menus[0].dialog, nullptr);
    EXPECT_EQ(start.warpCancelDialog, shop);
}

TEST_F(WorldRecords, AQuestRaisesItsRewardsToOne) {
    Quest& quest = *Assets::Create<Quest>();
    quest.rewardItems = {{nullptr, 2}, {nullptr, 0}};
    quest.randomRewardItems = {{.maxAmount = -3}};
    // True means that something was changed. The second call returns false because the amounts
    // were already corrected by the first.
    EXPECT_TRUE(quest.Validate());
    EXPECT_THAT(TakeWarnings(),
                testing::ElementsAre(testing::HasSubstr("Reward Items [1], amount is 0 will be changed"),
                                     testing::HasSubstr("Random Reward Items [0], max amount is -3")));
    EXPECT_FALSE(quest.Validate());
}

} // namespace
} // namespace Orvane
