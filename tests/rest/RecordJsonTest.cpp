/*
 * Pins the JSON form of the game records: which keys are written, in what order, and what comes
 * back when they are read. Most tests build a record, compare its text or its top-level keys, and
 * then read either that text or a handwritten one. Several records write one list under two keys
 * or write values that are only worked out, so the tests check above all that reading neither
 * doubles a list nor takes over a computed value. The last test covers the limit on nesting, which
 * applies to plain JSON values and records alike.
 */
#include "network/social/GuildData.h"
#include "network/social/PartyData.h"
#include "records/PlayerCharacterData.h"
#include "records/shared/Mail.h"
#include "rest/client/RestJson.h"
#include "support/EngineTest.h"
#include "world/buildings/BuildingSaveData.h"

namespace Orvane::HttpRestClient {
namespace {

using RecordJson = Testing::EngineTest;

// Gives the top-level keys in the order of the text, which works because JsonValue keeps the order
// of insertion rather than sorting its keys.
std::vector<std::string> Keys(const std::string& text) {
    std::vector<std::string> keys;
    const JsonValue json = JsonValue::parse(text);
    for (const auto& [key, value] : json.items()) {
        keys.push_back(key);
    }
    return keys;
}

TEST_F(RecordJson, AnItemWritesItsSocketsTwiceAndReadsThemOnce) {
    CharacterItem item;
    item.id = "i1";
    item.dataId = 7;
    item.durability = 1;
    // 2^40 does not fit into 32 bits, so a narrowed field would show in the text and in the
    // reading at the end.
    item.expireTime = int64_t{1} << 40;
    item.sockets = {3, 4};
    EXPECT_EQ(WriteJson(item), R"({"id":"i1","dataId":7,"level":0,"amount":0,"equipSlotIndex":0,"durability":1.0,)"
                               R"("exp":0,"lockRemainsDuration":0.0,"expireTime":1099511627776,"randomSeed":0,)"
                               R"("ammo":0,"sockets":[3,4],"Sockets":[3,4]})");
    for (const char* text : {R"({"sockets":[3,4],"Sockets":[3,4]})", R"({"Sockets":[3,4],"sockets":[3,4]})",
                             R"({"sockets":[3,4]})", R"({"SOCKETS":[3,4]})"}) {
        // Both twins together, in either order, must give two sockets and not four. A single key
        // in another case is enough to fill the list.
        EXPECT_EQ(ReadJson<CharacterItem>(text).sockets, (std::vector<int32_t>{3, 4})) << text;
    }
    // A key that comes again adds to the list that it filled; only its twin fills it anew.
    EXPECT_EQ(ReadJson<CharacterItem>(R"({"sockets":[3],"sockets":[4]})").sockets, (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(ReadJson<CharacterItem>(R"({"sockets":[3],"Sockets":[4]})").sockets, std::vector<int32_t>{4});
    EXPECT_EQ(ReadJson<CharacterItem>(WriteJson(item)).expireTime, item.expireTime);
}

TEST_F(RecordJson, AQuestReadsItsTwinKeysIntoOneTableAndList) {
    const auto quest = ReadJson<CharacterQuest>(R"({"dataId":2,"killedMonsters":{"10":3},"completedTasks":[1],)"
                                                R"("KilledMonsters":{"10":3},"CompletedTasks":[1]})");
    EXPECT_EQ(quest.killedMonsters.size(), 1u);
    EXPECT_EQ(quest.killedMonsters.at(10), 3);
    EXPECT_EQ(quest.completedTasks, std::vector<int32_t>{1});
    // The twins with capitals come after all the plain fields, not next to the ones that they
    // repeat.
    EXPECT_EQ(Keys(WriteJson(quest)), (std::vector<std::string>{"dataId", "isComplete", "isTracking", "killedMonsters",
                                                                "completedTasks", "KilledMonsters", "CompletedTasks"}));
}

TEST_F(RecordJson, ACharacterKeepsItsOrderItsNameAndItsWeaponsOnce) {
    PlayerCharacterData character;
    character.SetUserId("u1");
    character.SetCharacterName("Ana");
    character.SetCurrentPosition({1, 2.5f, -3});
    character.SetLastUpdate(int64_t{1} << 50);
    auto weapons = std::make_shared<EquipWeapons>();
    weapons->rightHand->dataId = 9;
    weapons->rightHand->sockets = {5};
    character.SelectableWeaponSets().Add(weapons);
    auto buff = CharacterBuff::Create(BuffType::PotionBuff, 4);
    character.Buffs().Add(buff);

    const std::string text = WriteJson(character);
    const std::vector<std::string> keys = Keys(text);
    ASSERT_GE(keys.size(), 3u);
    EXPECT_EQ(keys.front(), "UserId");
    // An absent key gets keys.size(), a place behind every real one, so a missing left-hand key
    // fails the comparisons below.
    const auto at = [&](std::string_view key) { return std::find(keys.begin(), keys.end(), key) - keys.begin(); };
    EXPECT_LT(at("Currencies"), at("Id"));
    EXPECT_EQ(at("Title"), at("CharacterName") + 1);
    EXPECT_LT(at("EquipWeapons"), at("SelectableWeaponSets"));
    EXPECT_THAT(text, testing::HasSubstr(R"("CurrentPosition":{"x":1.0,"y":2.5,"z":-3.0})"));
    EXPECT_THAT(text, testing::HasSubstr(R"("Title":"Ana")"));
    // An enum is written as its number, not as its name.
    EXPECT_THAT(text, testing::HasSubstr(R"("type":2,)"));
    EXPECT_THAT(text, testing::Not(testing::HasSubstr("PassengingVehicleEntity")));

    // The weapons in use come again after their sets: reading them as well would add the socket twice.
    JsonValue json = JsonValue::parse(text);
    // The record is altered so that the weapons in use equal the first set, which makes the same
    // socket appear under two keys.
    json["EquipWeapons"] = json["SelectableWeaponSets"][0];
    const auto read = ReadJson<std::shared_ptr<PlayerCharacterData>>(json.dump());
    EXPECT_EQ(read->UserId(), "u1");
    EXPECT_EQ(read->CharacterName(), "Ana");
    EXPECT_EQ(read->LastUpdate(), int64_t{1} << 50);
    EXPECT_EQ(read->CurrentPosition(), character.CurrentPosition());
    ASSERT_EQ(read->SelectableWeaponSets().Count(), 1);
    // A result of {5, 5} would mean that the weapons had been read from both places.
    EXPECT_EQ(read->SelectableWeaponSets()[0]->rightHand->sockets, std::vector<int32_t>{5});
    ASSERT_EQ(read->Buffs().Count(), 1);
    EXPECT_EQ(read->Buffs()[0]->type, BuffType::PotionBuff);

    // "Title" sets the name.
    EXPECT_EQ(ReadJson<std::shared_ptr<PlayerCharacterData>>(R"({"Title":"Bo"})")->CharacterName(), "Bo");
}

TEST_F(RecordJson, GroupsWriteTheirOwnFieldsFirstAndSkipTheirBonusesOnReading) {
    GuildData guild(3, "Owls", "c1", {GuildRoleData{.roleName = "Leader"}, GuildRoleData{.roleName = "Member"}});
    guild.SetSkillLevel(12, 2);
    const std::string text = WriteJson(guild);
    const std::vector<std::string> keys = Keys(text);
    ASSERT_GE(keys.size(), 2u);
    EXPECT_EQ(keys.front(), "guildName");
    EXPECT_EQ(keys.back(), "LowestMemberRole");
    // The guild's own fields end with skillLevels, and the fields it shares with other groups,
    // from id on, follow directly. The table's number key becomes the text "12".
    EXPECT_THAT(text, testing::HasSubstr(R"("skillLevels":{"12":2},"id":3,"leaderId":"c1","members":{)"));

    const auto read = ReadJson<GuildData>(R"({"guildName":"Owls","id":3,"LowestMemberRole":9,)"
                                          R"("roles":[{"roleName":"A"},{"roleName":"B"},{"roleName":"C"}]})");
    EXPECT_EQ(read.guildName, "Owls");
    EXPECT_EQ(read.id, 3);
    // The lowest role is worked out from the roles: three of them give the last index, 2, and the
    // 9 in the text is ignored.
    EXPECT_EQ(read.LowestMemberRole(), 2);

    PartyData party;
    party.shareExp = true;
    party.id = 8;
    EXPECT_EQ(Keys(WriteJson(party)), (std::vector<std::string>{"shareExp", "shareItem", "id", "leaderId", "members"}));

    // A member and a role name their keys by their declarations alone.
    party.AddMember(SocialCharacterData{.id = "c1", .characterName = "Ana", .titleDataId = 3});
    // Members are written as an object under their ids, not as a list.
    const JsonValue member = JsonValue::parse(WriteJson(party))["members"]["c1"];
    std::vector<std::string> memberKeys;
    for (const auto& [key, value] : member.items()) {
        memberKeys.push_back(key);
    }
    EXPECT_EQ(memberKeys, (std::vector<std::string>{"id", "userId", "characterName", "dataId", "level", "factionId",
                                                    "partyId", "guildId", "guildRole", "currentHp", "maxHp",
                                                    "currentMp", "maxMp", "iconDataId", "frameDataId", "titleDataId"}));
    EXPECT_EQ(ReadJson<PartyData>(WriteJson(party)).GetMember("c1").titleDataId, 3);
    // Members that were never set are written too, with false or zero.
    EXPECT_EQ(WriteJson(GuildRoleData{.roleName = "Scout", .canKick = true, .shareExpPercentage = 5}),
              R"({"roleName":"Scout","canInvite":false,"canKick":true,"canUseStorage":false,"shareExpPercentage":5})");
}

TEST_F(RecordJson, AMailFillsItsReadOnlyListsAndABuildingReadsThroughItsSetters) {
    const Mail mail = ReadJson<Mail>(R"({"Id":"m","Items":[{"dataId":4,"amount":2}],"Currencies":[{"dataId":1}]})");
    EXPECT_EQ(mail.id, "m");
    ASSERT_EQ(mail.items.size(), 1u);
    // The list holds pointers, and reading has to make each element as well as fill it.
    EXPECT_EQ(mail.items[0]->amount, 2);
    EXPECT_EQ(mail.currencies.size(), 1u);
    // A key that comes twice adds to the list, so one item and one item make two.
    EXPECT_EQ(ReadJson<Mail>(R"({"Items":[{"dataId":4}],"Items":[{"dataId":5}]})").items.size(), 2u);

    BuildingSaveData building;
    building.SetId("b");
    building.SetPosition({4, 5, 6});
    building.SetIsLocked(true);
    // The building has no open fields here: the values go in through setters and must come back
    // through the getters.
    const auto read = ReadJson<BuildingSaveData>(WriteJson(building));
    EXPECT_EQ(read.Id(), "b");
    EXPECT_EQ(read.Position(), building.Position());
    EXPECT_TRUE(read.IsLocked());
}

TEST_F(RecordJson, ATextNestedDeeperThanTheLimitIsRefusedAsItIsRead) {
    // Two levels give "[[]]", so the depth equals the number passed.
    const auto nested = [](size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    // The limit itself is still allowed; one level more, in the loop below, is the first to be
    // refused.
    EXPECT_EQ(ReadJson<JsonValue>(nested(MAX_JSON_DEPTH)).dump(), nested(MAX_JSON_DEPTH));
    // Deep enough to overflow the stack of whatever copied or freed it as a value.
    for (const size_t levels : {MAX_JSON_DEPTH + 1, size_t{3'500'000}}) {
        SCOPED_TRACE(levels);
        // The error must come while the text is being read. Building the whole value first and
        // measuring it afterwards would be too late for the 3.5 million levels.
        EXPECT_THAT([&] { ReadJson<JsonValue>(nested(levels)); },
                    ::testing::ThrowsMessage<JsonError>(::testing::HasSubstr("nested more than 64 levels deep")));
    }
    // The brackets are never closed, so a reader that went on to the end would report a broken
    // text instead. The depth also has to be checked inside a record's member, here one that
    // expects a text.
    const std::string record = R"({"Title":)" + std::string(200'000, '[');
    EXPECT_THAT([&] { ReadJson<std::shared_ptr<PlayerCharacterData>>(record); },
                ::testing::ThrowsMessage<JsonError>(::testing::HasSubstr("nested more than 64 levels deep")));
}

} // namespace
} // namespace Orvane::HttpRestClient
