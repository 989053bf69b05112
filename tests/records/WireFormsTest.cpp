/*
 * Fixes the byte and text forms of items, the smaller entries of a character, whole characters and
 * mail, so that a changed order, width or encoding of a field fails a comparison. Single records
 * go through ExpectForm, which writes, reads and writes again; characters go through
 * BytesOfCharacter and DeserializeCharacterData, with CharacterSections choosing the parts that
 * travel. The expected bytes are spelled out from small, mostly distinct values, so that two
 * swapped fields would show. Other tests feed shortened streams, excessive counts and faulty texts
 * to the readers, and check that a cloned character is independent of its source.
 */
#include "RecordsTest.h"
#include "records/shared/Mail.h"

// A text is its length plus one in 16 bits and then its bytes. A signed number n travels as 2n, or -2n - 1 below zero,
// and a 64-bit one as its high half and its low half.
namespace Orvane {
namespace {

using Engine::WireError, Engine::WireReader;
using testing::ElementsAre;

class WireFormsTest : public RecordsTest {
public:
    /// An entry with every field set, whose definition is registered under the short data id 5.
    static CharacterItemPtr FullEntry(std::string_view name) {
        // The id 5 travels as the single byte 10, which keeps the expected bytes short. Every call
        // puts its own definition under 5, so an entry from an earlier call with another name
        // should be used before the next call.
        GameInstance::Items[5] = GameInstance::Items.at(Id(name));
        // The arguments are data id 5, level 2, amount 3 and a last number, -1, which shows in the
        // equipment bytes as 1.
        CharacterItemPtr entry = CharacterItem::Create(5, 2, 3, -1);
        entry->id = "a";
        entry->expireTime = 7;
        entry->equipSlotIndex = 1;
        entry->lockRemainsDuration = 2;
        entry->durability = 1;
        entry->exp = 4;
        entry->sockets = {6, 0};
        entry->ammo = 9;
        return entry;
    }

    /// The record is written as these bytes, and the record that is read from them is written the same.
    template <class Record>
    static void ExpectForm(const std::shared_ptr<Record>& record, const Bytes& bytes) {
        EXPECT_EQ(BytesOfRecord(record), bytes);
        WireReader reader(bytes);
        // Comparing the second writing with the first covers all that travels, but a field that
        // the form leaves out is not compared.
        EXPECT_EQ(BytesOfRecord(reader.Read<std::shared_ptr<Record>>()), bytes);
        // Catches a reader that stops early and would leave the next record in a stream to start
        // at the wrong byte.
        EXPECT_TRUE(reader.AtEnd());
    }

    // Starts from the knight's own beginnings, with weapons and a bag, and adds an entry to lists
    // such as buffs, summons and quests, so that the tests of whole characters have something in
    // them.
    void FillHero() {
        SetNewPlayerCharacterData(hero, "Ada", Id("knight"), 77, 3);
        hero.SetStatPoint(2.5f);
        // More than 32 bits can hold, so the high half of the number is not zero and losing it
        // would show.
        hero.SetLastUpdate(5'000'000'000);
        hero.Buffs().Add(CharacterBuff::Create(BuffType::StatusEffect, Id("stun"), 2));
        hero.SkillUsages().Add(CharacterSkillUsage::Create(SkillUsageType::UsableItem, Id("potion")));
        hero.Summons().Add(CharacterSummon::Create(SummonType::PetItem, Id("pup")));
        hero.Hotkeys().Add(CharacterHotkey::Create("1", HotkeyType::Item, "potion"));
        hero.Quests().Add(CharacterQuest::Create(Id("hunt")));
        hero.Currencies().Add(CharacterCurrency::Create(Id("token"), 6));
    }
};

// Lets an expected form be given in named groups that are laid end to end without anything between
// them.
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes whole;
    for (const Bytes& part : parts)
        whole.insert(whole.end(), part.begin(), part.end());
    return whole;
}

// The first byte tells which groups follow: 2 for equipment, 4 more for a weapon, 8 for a pet and
// 0 for the common fields alone. The common bytes are the id "a", expiry 7 as 0 and 14, data id
// 10, level 4, amount 6, the slot index as a plain 1 and the lock time 2 as a four-byte float.
// Equipment adds durability 1 as a float, exp 8, a plain count of 2 sockets with 12 and 0, and -1
// as 1. A weapon ends with ammo 18, and a pet adds only its exp.
TEST_F(WireFormsTest, AnItemCarriesTheGroupsOfFieldsThatItsKindHas) {
    const Bytes common = {2, 0, 'a', 0, 14, 10, 4, 6, 1, 0, 0, 0, 0x40};
    const Bytes equipment = {0, 0, 0x80, 0x3F, 8, 2, 12, 0, 1};
    ExpectForm(FullEntry("potion"), Join({{0}, common}));
    ExpectForm(FullEntry("helmet"), Join({{2}, common, equipment}));
    ExpectForm(FullEntry("sword"), Join({{6}, common, equipment, {18}}));
    ExpectForm(FullEntry("pup"), Join({{8}, common, {8}}));
}

// An amount of 0 and a data id without a definition are both written as the mark 16 and the id,
// and the other fields are dropped.
TEST_F(WireFormsTest, AnEntryThatHoldsNothingIsItsIdAlone) {
    const CharacterItemPtr usedUp = FullEntry("sword");
    usedUp->amount = 0;
    ExpectForm(usedUp, {16, 2, 0, 'a'});
    const CharacterItemPtr unknown = FullEntry("sword");
    unknown->dataId = 404;
    ExpectForm(unknown, {16, 2, 0, 'a'});

    const auto weapons = std::make_shared<EquipWeapons>();
    weapons->rightHand = unknown;
    // A null hand still takes its place, as 16 and two zero bytes for the id, so a reader always
    // finds two entries, the right one first.
    weapons->leftHand = nullptr;
    ExpectForm(weapons, {16, 2, 0, 'a', 16, 0, 0});
}

TEST_F(WireFormsTest, TheSmallEntries) {
    // -3 becomes 5. 200 becomes 400, which is too large for one byte in this form and takes two:
    // 241, then 400 - 240 = 160.
    ExpectForm(CharacterAttribute::Create(-3, 200), {5, 241, 160});
    ExpectForm(CharacterCurrency::Create(1, -1), {2, 1});
    ExpectForm(CharacterSkill::Create(4, 2), {8, 4});
    // The kind of a hotkey is a plain byte and is not doubled as numbers are; the same holds for
    // the kinds of skill usages, buffs and summons.
    ExpectForm(CharacterHotkey::Create("1", HotkeyType::Item, "x"), {2, 0, '1', 2, 2, 0, 'x'});

    const CharacterSkillUsagePtr usage = CharacterSkillUsage::Create(SkillUsageType::GuildSkill, 3);
    usage->coolDownRemainsDuration = 0.5f;
    // Kind 1, data id 3 as 6, then 0.5 as a float with its lowest byte first.
    ExpectForm(usage, {1, 6, 0, 0, 0, 0x3F});

    const CharacterBuffPtr buff = CharacterBuff::Create(BuffType::StatusEffect, 3, 2);
    buff->id = "b";
    buff->buffRemainsDuration = 2;
    ExpectForm(buff, {2, 0, 'b', 4, 6, 4, 0, 0, 0, 0x40});

    const CharacterQuestPtr quest = CharacterQuest::Create(3);
    quest->isTracking = true;
    quest->killedMonsters = {{7, 2}};
    quest->completedTasks = {0, 4};
    // Data id 6, two flag bytes of which the second is isTracking, one kill entry with 7 as 14 and
    // 2 as 4, then two finished tasks, 0 and 8. Both counts are plain bytes, unlike the doubled
    // counts of a character's lists.
    ExpectForm(quest, {6, 0, 1, 1, 14, 4, 2, 0, 8});
}

TEST_F(WireFormsTest, OnlyASkillsSummonCarriesItsTime) {
    const CharacterSummonPtr summon = CharacterSummon::Create(SummonType::Skill, 3);
    summon->id = "s";
    summon->summonRemainsDuration = 2;
    summon->objectId = 9;
    summon->level = 1;
    summon->exp = 2;
    summon->currentHp = 3;
    summon->currentMp = 4;
    // Kind 1 and data id 6 are followed by the time 2 as a float. The object id is unsigned and
    // stays 9, while level, exp, health and mana are doubled to 2, 4, 6 and 8.
    ExpectForm(summon, {2, 0, 's', 1, 6, 0, 0, 0, 0x40, 9, 2, 4, 6, 8});
    summon->type = SummonType::PetItem;
    ExpectForm(summon, {2, 0, 's', 2, 6, 9, 2, 4, 6, 8});
    summon->type = SummonType::None;
    // Without a kind, the id and the kind's byte are all that is written, whatever the other
    // fields hold.
    ExpectForm(summon, {2, 0, 's', 0});
}

// These counts take one byte, so a list is cut to 255 entries on writing. If the count wrapped
// instead, the 302 sockets would be announced as 46, and the rest would be read as the fields
// after them.
TEST_F(WireFormsTest, MoreThanAByteCanCountLeavesTheStreamInStep) {
    const CharacterItemPtr sword = FullEntry("sword");
    const CharacterQuestPtr quest = CharacterQuest::Create(3);
    for (int32_t i = 0; i < 300; ++i) {
        sword->sockets.push_back(i);
        quest->killedMonsters[i] = 1;
        quest->completedTasks.push_back(i);
    }
    const Bytes bytes = Join({BytesOfRecord(sword), BytesOfRecord(quest)});
    WireReader reader(bytes);
    const auto readSword = reader.Read<CharacterItemPtr>();
    const auto readQuest = reader.Read<CharacterQuestPtr>();
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(readSword->sockets.size(), 255u);
    // The ammo comes after the sockets, so it is right only if the reader consumed exactly as many
    // sockets as were written.
    EXPECT_EQ(readSword->ammo, 9);
    EXPECT_EQ(readQuest->killedMonsters.size(), 255u);
    EXPECT_EQ(readQuest->completedTasks.size(), 255u);
}

TEST_F(WireFormsTest, ACharactersValuesAndSectionsKeepTheirOrder) {
    // A fresh character is used instead of the hero, so that only the values set here appear in
    // the bytes.
    PlayerCharacterData data;
    data.SetId("i");
    data.SetUserId("u");
    data.SetCharacterName("n");
    data.SetCurrentMapName("c");
    data.SetRespawnMapName("r");
    data.SetDataId(1);
    data.SetEntityId(2);
    data.SetFactionId(3);
    data.SetLevel(4);
    data.SetExp(5);
    data.SetCurrentHp(6);
    data.SetCurrentMp(7);
    data.SetCurrentStamina(8);
    data.SetCurrentFood(9);
    data.SetCurrentWater(10);
    data.SetStatPoint(1);
    data.SetSkillPoint(2);
    data.SetGold(11);
    data.SetUserGold(12);
    data.SetUserCash(13);
    data.SetPartyId(14);
    data.SetGuildId(15);
    // The role travels as a plain byte and appears below as 99, not 198.
    data.SetGuildRole(99);
    data.SetSharedGuildExp(16);
    data.SetCurrentPosition({2, 0, 0});
    data.SetCurrentRotation({0, 2, 0});
    data.SetRespawnPosition({0, 0, 2});
    data.SetMountDataId(17);
    data.SetIconDataId(18);
    data.SetFrameDataId(19);
    data.SetTitleDataId(20);
    data.SetLastDeadTime(21);
    data.SetUnmuteTime(22);
    data.SetLastUpdate(23);
    data.SetEquipWeaponSet(1);
    data.Attributes().Add(CharacterAttribute::Create(1, 1));
    data.Buffs().Add(std::make_shared<CharacterBuff>());
    data.Skills().Add(CharacterSkill::Create(2, 2));
    data.SkillUsages().Add(CharacterSkillUsage::Create(SkillUsageType::Skill, 3));
    data.Summons().Add(std::make_shared<CharacterSummon>());
    data.NonEquipItems().Add(CharacterItem::Empty());
    data.Hotkeys().Add(CharacterHotkey::Create("", HotkeyType::Skill, ""));
    data.Quests().Add(CharacterQuest::Create(4));
    data.Currencies().Add(CharacterCurrency::Create(5, 5));
    data.SelectableWeaponSets().Add(std::make_shared<EquipWeapons>());

    const Bytes head = Join({{2, 0, 'i', 2, 4, 2, 0, 'u', 6, 2, 0, 'n'},
                             {8, 10, 12, 14, 16, 18, 20},
                             {0, 0, 0x80, 0x3F, 0, 0, 0, 0x40},
                             {22, 24, 26, 28, 30, 99, 32, 2, 0, 'c'}});
    // The respawn map and the tail stand apart from the head because positions come in between:
    // the current position and rotation before the map, the respawn position after it.
    const Bytes respawnMap = {2, 0, 'r'};
    const Bytes tail = {34, 36, 38, 40, 0, 42, 0, 44, 0, 46};
    const Bytes zero = {0, 0, 0, 0};
    const Bytes two = {0, 0, 0, 0x40};
    // Each list starts with its count as a signed number, so one entry is announced by 2. The line
    // with 0 alone is a list that got no entry.
    const Bytes lists = Join({{2, 2, 2},
                              {2, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                              {2, 4, 4},
                              {2, 0, 6, 0, 0, 0, 0},
                              {2, 0, 0, 0},
                              {0},
                              {2, 16, 0, 0},
                              {2, 0, 0, 1, 0, 0},
                              {2, 8, 0, 0, 0, 0},
                              {2, 10, 10}});
    // With no sections the positions, the lists and the weapon sets are left out, yet the index of
    // the chosen weapon set, the final 1, still travels.
    EXPECT_EQ(BytesOfCharacter(data, CharacterSections::None()), Join({head, respawnMap, tail, {1}}));
    EXPECT_EQ(BytesOfCharacter(data), Join({head,
                                            two,
                                            zero,
                                            zero,
                                            zero,
                                            two,
                                            zero,
                                            respawnMap,
                                            zero,
                                            zero,
                                            two,
                                            tail,
                                            lists,
                                            {1},
                                            {2, 16, 0, 0, 16, 0, 0}}));
}

TEST_F(WireFormsTest, ACharacterIsReadBackWholeOrNotAtAll) {
    FillHero();
    const Bytes bytes = BytesOfCharacter(hero);
    WireReader reader(bytes);
    EXPECT_EQ(BytesOfCharacter(*DeserializeCharacterData(reader)), bytes);

    // Tries every proper prefix, from no bytes at all to one byte short. None may pass for a
    // complete character, so no field at the end may be optional.
    for (size_t length = 0; length < bytes.size(); ++length) {
        WireReader cut(std::span(bytes).first(length));
        EXPECT_THROW(DeserializeCharacterData(cut), WireError) << length;
    }
}

TEST_F(WireFormsTest, ACountBeyondTheBytesLeftFailsTheRead) {
    // With only the weapon sets switched on, their count comes directly after the plain values,
    // which is where the crafted count is placed.
    CharacterSections sections = CharacterSections::None();
    sections.withEquipWeapons = true;
    // The larger count could not sensibly be reserved in memory, whereas 1000 could; 60 bytes are
    // too few for either, since even a set with two empty hands takes six.
    for (const int32_t count : {INT32_MAX, 1000}) {
        const Bytes bytes = Join({BytesOfCharacter(hero, CharacterSections::None()),
                                  BytesOf([&](Engine::WireWriter& writer) { writer.Packed(count); }), Bytes(60, 16)});
        WireReader reader(bytes);
        PlayerCharacterData read;
        EXPECT_THROW(DeserializeCharacterData(read, reader, sections), WireError) << count;
        // The read must fail before it gives the character any set, not after adding some of them.
        EXPECT_EQ(read.SelectableWeaponSets().Count(), 0);
    }
}

TEST_F(WireFormsTest, ACopyHasEverythingAndSharesNothing) {
    FillHero();
    const Bytes original = BytesOfCharacter(hero);
    PlayerCharacterData copy;
    CloneTo(hero, copy);
    EXPECT_EQ(BytesOfCharacter(copy), original);

    // These changes reach into objects behind shared pointers. Had only the pointers been copied,
    // the hero's bytes would change as well.
    copy.GetEquipWeapons()->rightHand->sockets.push_back(1);
    copy.NonEquipItems()[0]->amount = 1;
    copy.Quests()[0]->killedMonsters[1] = 1;
    EXPECT_EQ(BytesOfCharacter(hero), original);

    // Copying without sections must leave the lists of the target as they are, so the amount of 1
    // set above remains.
    CloneTo(hero, copy, CharacterSections::None());
    EXPECT_EQ(copy.NonEquipItems()[0]->amount, 1);
}

TEST_F(WireFormsTest, MailKeepsItsAttachmentsAsText) {
    Mail mail;
    mail.title = "Hi";
    mail.currencies = {CharacterCurrency::Create(1, 2)};
    mail.items = {FullEntry("sword")};
    // A value above a thousand shows that the text form groups digits with a comma and keeps two
    // decimals, and the comparison at the end shows that reading accepts the comma.
    mail.items[0]->durability = 1234.5f;
    EXPECT_EQ(mail.WriteCurrencies(), "1:2;");
    // The order is data id, amount, level, durability, exp, lock time, expiry, the -1 given to
    // Create, and the sockets. Sockets end with a bar because the semicolon ends the item. The
    // entry's id, slot index and ammo are not part of this text.
    EXPECT_EQ(mail.WriteItems(), "5:3:2:1,234.50:4:2.00:7:-1:6|0|;");

    const Bytes bytes = BytesOfRecord(mail);
    const auto read = WireReader(bytes).Read<Mail>();
    EXPECT_EQ(read.title, "Hi");
    EXPECT_EQ(read.WriteCurrencies(), mail.WriteCurrencies());
    EXPECT_EQ(read.WriteItems(), mail.WriteItems());
}

TEST_F(WireFormsTest, TextsOfNumbersSkipWhatIsMissingAndRefuseWhatIsWrong) {
    Mail mail;
    // The empty piece is skipped, and "3" is dropped because it has no amount.
    EXPECT_EQ(mail.ReadCurrencies("1:2;;3").size(), 1u);
    EXPECT_TRUE(mail.ReadItems("abc:1;").empty());
    mail.ReadItems("7;");
    // Reading also stores the items in the mail. Fields missing after the data id become amount 1,
    // level 1 and zeros, with no sockets.
    EXPECT_EQ(mail.WriteItems(), "7:1:1:0.00:0:0.00:0:0:;");

    CharacterItem item;
    EXPECT_THAT(item.ReadSockets("12;;-7;"), ElementsAre(12, -7));
    EXPECT_EQ(item.WriteSockets(), "12;-7;");
    // A socket that is not a number fails the whole read, unlike the item with a faulty data id
    // above, which is passed over.
    EXPECT_THROW(item.ReadSockets("12;x"), WireError);

    CharacterQuest quest;
    quest.ReadKilledMonsters("7:2;1:2:3;4;9:1");
    // Only pieces of exactly two numbers count, so "1:2:3" and "4" are dropped. The last piece
    // needs no semicolon when read but gets one when written.
    EXPECT_EQ(quest.WriteKilledMonsters(), "7:2;9:1;");
}

} // namespace
} // namespace Orvane
