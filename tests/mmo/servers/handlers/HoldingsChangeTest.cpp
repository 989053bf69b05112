#include "mmo/servers/handlers/HoldingsChange.h"

#include "engine/scene/Assets.h"
#include "engine/scene/Scenes.h"
#include "gamedata/GameInstance.h"
#include "gamedata/items/BaseItem.h"
#include "host/Game.h"
#include "records/rules/CharacterLookups.h"
#include "records/rules/ItemStacks.h"
#include "records/rules/PlayerCharacterDataExtensions.h"
#include "support/EngineTest.h"

#include <nlohmann/json.hpp>

namespace Orvane::MMO::Testing {
namespace {

using Orvane::Testing::EngineTest;

/// A write that takes the lone stone out of the bag and 100 gold, laid on a character that the rules may or may not
/// have changed meanwhile.
class Holdings : public EngineTest {
protected:
    void SetUp() override {
        RegisterGameTypes();
        AddFiles({
            {"items/pebble.json", R"({"type": "JunkItem", "id": "pebble", "maxStack": 10})"},
            {"items/stone.json", R"({"type": "JunkItem", "id": "stone", "maxStack": 1})"},
            {"scenes/home.json", R"({"type": "Scene"})"},
        });
        Spawn(nlohmann::json{
            {"components",
             {{"GameInstance", {{"homeScene", "home"}, {"inventorySystem", "LimitSlots"}, {"baseSlotLimit", 4}}}}}}
                  .dump());
        ASSERT_TRUE(StepUntil([] { return Engine::Scenes::Current() == "home"; })) << "The game data did not load";
        before->SetGold(100);
        stoneKind = Assets::Load<BaseGameData>("items/stone")->DataId();
        pebbleKind = Assets::Load<BaseGameData>("items/pebble")->DataId();
        stone = CharacterItem::Create(stoneKind);
        AddOrSetNonEquipItems(*before, CharacterItem::Create(pebbleKind, 1, 8));
        AddOrSetNonEquipItems(*before, stone);
        FillEmptySlots(*before);
        after = Copy(*before);
        after->NonEquipItems().RemoveAt(IndexOfNonEquipItem(*after, stone->id));
        FillEmptySlots(*after);
        after->SetGold(0);
    }
    ~Holdings() override { ResetGame(); }

    static PlayerCharacterDataPtr Copy(const PlayerCharacterData& character) {
        auto copy = std::make_shared<PlayerCharacterData>();
        CloneTo(character, *copy);
        return copy;
    }

    PlayerCharacterDataPtr before = std::make_shared<PlayerCharacterData>();
    PlayerCharacterDataPtr after;
    CharacterItemPtr stone;
    int32_t stoneKind = 0;
    int32_t pebbleKind = 0;
};

TEST_F(Holdings, TheWriteIsLaidOnTheCharacterAndWhatChangedMeanwhileStaysAndIsLoggedAsAFault) {
    const struct {
        const char* what;
        /// What the rules did to the live character while the write was in flight.
        std::function<void(PlayerCharacterData&)> meanwhile;
        int32_t gold;
        int32_t pebbles;
        bool isFault;
    } cases[] = {
        {"nothing", [](PlayerCharacterData&) {}, 0, 8, false},
        {"a pebble used", [&](PlayerCharacterData& live) { DecreaseItems(live, pebbleKind, 1); }, 0, 7, true},
        {"a pebble picked up and 5 gold found",
         [&](PlayerCharacterData& live) {
             IncreaseItems(live, CharacterItem::Create(pebbleKind));
             live.SetGold(live.Gold() + 5);
         },
         5, 9, true},
        // Gold spent meanwhile is not taken twice: the character cannot go below none.
        {"12 gold spent", [](PlayerCharacterData& live) { live.SetGold(live.Gold() - 12); }, 0, 8, true},
    };
    for (const auto& [what, meanwhile, gold, pebbles, isFault] : cases) {
        SCOPED_TRACE(what);
        const PlayerCharacterDataPtr live = Copy(*before);
        meanwhile(*live);
        HoldingsChange("deposit", before, after).ApplyTo(*live);
        EXPECT_EQ(live->Gold(), gold);
        EXPECT_EQ(CountNonEquipItems(*live, pebbleKind), pebbles);
        EXPECT_EQ(IndexOfNonEquipItem(*live, stone->id), -1);
        EXPECT_EQ(!TakeErrors().empty(), isFault);
    }
}

} // namespace
} // namespace Orvane::MMO::Testing
