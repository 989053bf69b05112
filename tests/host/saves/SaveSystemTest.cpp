/*
 * Saves characters, storages and worlds to real files in a test folder, loads them again and
 * checks what survives. Some tests change or replace a file between the two steps to stand for
 * older or damaged saves. Failures are watched in two places: the errors logged, which TakeErrors
 * returns, and the notices shown to the player, which the fixture's board collects. Both are
 * compared with exact counts, so an extra message fails a test too.
 */
#include "host/saves/DefaultGameSaveSystem.h"

#include "core/presentation/IGlobalDialogs.h"
#include "engine/base/Files.h"
#include "host/saves/CharacterFiles.h"
#include "host/saves/SaveFiles.h"
#include "support/EngineTest.h"
#include "world/buildings/LockPasswords.h"

namespace Orvane {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;

// Keeps the text of notices in the order they were shown and ignores the other dialogs.
struct NoticeBoard : IGlobalDialogs, Engine::Referable {
    std::vector<std::string> notices;

    void ShowNotice(const std::string&, const std::string& description) override { notices.push_back(description); }
    void ShowDisconnectDialog(Engine::DisconnectReason, Engine::SocketError, UITextKeys) override {}
    void AskForPassword(PasswordRequest) override {}
};

class Saves : public Testing::EngineTest {
protected:
    // SaveFiles and the current dialogs are shared by the whole process, so they are set afresh
    // for each test. Otherwise a failure already reported in one test could keep the next from
    // seeing its notice.
    Saves() {
        SaveFiles::Reset();
        IGlobalDialogs::Current = &board;
        hero.SetId("hero");
    }

    static CharacterItemPtr Item(int32_t dataId) {
        auto item = std::make_shared<CharacterItem>();
        item->id = fmt::format("item{}", dataId);
        item->dataId = dataId;
        item->amount = 1;
        return item;
    }

    // Returns a copy, because the tree it is read from is gone at the end of the statement. The
    // file must exist and have a record at its root.
    Nrbf::Record Tree(const std::string& file) {
        return *Nrbf::Read(*Engine::Files::Read(DataFolder() / file)).As<Nrbf::Record>();
    }
    // Replace returns an error, so false means that the bytes were written.
    void Put(const std::string& file, std::string_view bytes) {
        ASSERT_FALSE(Engine::Files::Replace(DataFolder() / file, bytes));
    }

    NoticeBoard board;
    PlayerCharacterData hero;
    DefaultGameSaveSystem saves;
};

// The values are picked to show losses: a name outside ASCII, a negative socket, and a time that
// needs all 64 bits. The guild id is set to 9 and comes back as 0, as it isn't restored from the
// character's file.
TEST_F(Saves, ACharacterComesBackWithItsEntries) {
    hero.SetCharacterName("Åsa");
    hero.SetGuildId(9);
    hero.SetCurrentPosition({1, 2, 3});
    // Set before the weapons, so that they belong to set 1, where they are looked for after
    // loading.
    hero.SetEquipWeaponSet(1);
    hero.SetEquipWeapons(std::make_shared<EquipWeapons>());
    hero.GetEquipWeapons()->leftHand = Item(5);
    hero.NonEquipItems().Add(Item(6));
    hero.NonEquipItems()[0]->sockets = {3, -4};
    hero.NonEquipItems()[0]->expireTime = INT64_MAX;
    hero.Quests().Add(CharacterQuest::Create(8));
    hero.Quests()[0]->killedMonsters = {{2, 20}, {1, 10}};
    // The clock is in milliseconds and the saved time in seconds: 5000 becomes 5.
    Time::SetUnixMilliseconds(5000);
    ASSERT_TRUE(saves.SaveCharacter(hero));

    const std::vector<PlayerCharacterDataPtr> loaded = saves.LoadCharacters();
    ASSERT_THAT(loaded, SizeIs(1));
    const PlayerCharacterData& back = *loaded[0];
    EXPECT_EQ(back.CharacterName(), "Åsa");
    EXPECT_EQ(back.GuildId(), 0);
    EXPECT_EQ(back.LastUpdate(), 5);
    EXPECT_EQ(back.CurrentPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(back.SelectableWeaponSets()[1]->leftHand->id, "item5");
    EXPECT_THAT(back.NonEquipItems()[0]->sockets, ElementsAre(3, -4));
    EXPECT_EQ(back.NonEquipItems()[0]->expireTime, INT64_MAX);
    EXPECT_EQ(back.Quests()[0]->killedMonsters, hero.Quests()[0]->killedMonsters);
}

// Takes a file as it is written now and turns it into an older one: items in one list instead of
// numbered entries with a count, no item id, no userGold and another class name.
TEST_F(Saves, OlderFormsOfTheCharacterFileLoad) {
    hero.SetUserCash(50);
    hero.NonEquipItems().Add(Item(6));
    saves.SaveCharacter(hero);
    Nrbf::Record root = Tree("hero.sav");
    // Asserts that exactly one member went, so a renamed key fails here and doesn't leave a test
    // that changes nothing.
    const auto drop = [](Nrbf::Record& record, std::string_view key) {
        ASSERT_EQ(std::erase_if(record.members, [&](const Nrbf::Member& member) { return member.name == key; }), 1u);
    };
    // A copy, so dropping its id leaves the numbered entry in root as it was.
    Nrbf::Record item =
        *std::ranges::find(root.members, "nonEquipItems_[0]", &Nrbf::Member::name)->value.As<Nrbf::Record>();
    drop(item, "id");
    drop(root, "userGold");
    drop(root, "nonEquipItems_Count");
    root.members.push_back({"nonEquipItems", Nrbf::Array{item}});
    root.className = "PlayerCharacterData";
    Put("hero.sav", Nrbf::Write(root));

    PlayerCharacterData back;
    ASSERT_TRUE(LoadPersistentCharacterDataById(back, "hero"));
    EXPECT_EQ(back.UserCash(), 0);
    ASSERT_EQ(back.NonEquipItems().Count(), 1);
    // An item saved without an id is given a new one of 16 characters.
    EXPECT_THAT(back.NonEquipItems()[0]->id, SizeIs(16));

    // Not all keys may be missing: without gold the load fails and the log names the key.
    drop(root, "gold");
    Put("hero.sav", Nrbf::Write(root));
    EXPECT_FALSE(LoadPersistentCharacterDataById(back, "hero"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("lacks the key \"gold\"")));
}

// The folder's own name ends like a storage file's, so a filter that looked at the whole path
// would leave out the hero. Of the five files one is a character, and the unreadable one is logged
// by name without stopping the list.
TEST_F(Saves, TheListHoldsEveryReadableCharacterAndNothingElse) {
    Engine::Files::SetDataFolder(DataFolder() / "my_storage");
    saves.SaveCharacter(hero);
    saves.SavePlayerStorage(hero, {});
    WorldSaveData().SavePersistentData("hero", "vale");
    SummonBuffsSaveData().SavePersistentData("hero");
    Put("my_storage/broken.sav", "rubbish");

    EXPECT_THAT(saves.LoadCharacters(), SizeIs(1));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken.sav")));
    // Deletes the character's file and leaves the storage saved beside it.
    DeletePersistentCharacterData(&hero);
    EXPECT_FALSE(exists(DataFolder() / "my_storage/hero.sav"));
    EXPECT_TRUE(exists(DataFolder() / "my_storage/hero_storage.sav"));
}

TEST_F(Saves, AnIdCannotLeadOutOfTheFolder) {
    // The last id holds a zero byte, and its length is given because the text would otherwise end
    // at the "a".
    for (const std::string& id : {std::string("../hero"), std::string("a/b"), std::string("a\0b", 3)}) {
        hero.SetId(id);
        EXPECT_FALSE(saves.SaveCharacter(hero));
        EXPECT_THAT(TakeErrors(), SizeIs(1));
    }
    EXPECT_TRUE(std::filesystem::is_empty(DataFolder()));
}

// Before the first PreSpawnEntities a save is ignored, since it could replace a stored world with
// one that was never loaded. After it, the guild's storage is kept and the guest's is not. The
// hero's own comes back as item 5 from SavePlayerStorage, not as items 1 and 2 from SaveStorage.
TEST_F(Saves, AHostKeepsNoGuestsStorageAndAGuestKeepsItsOwnWorld) {
    const StorageId own{StorageType::Player, "hero"};
    const StorageId guild{StorageType::Guild, "1"};
    StorageItemsMap storages;
    saves.SaveStorage(hero, {{own, {Item(9)}}});
    saves.PreSpawnEntities(&hero, storages);
    EXPECT_TRUE(storages.empty()) << "nothing is saved before the world is loaded";

    saves.SaveStorage(hero,
                      {{own, {Item(1), Item(2)}}, {guild, {Item(3)}}, {{StorageType::Player, "guest"}, {Item(4)}}});
    saves.SavePlayerStorage(hero, std::vector{Item(5)});
    saves.PreSpawnEntities(&hero, storages);
    ASSERT_THAT(storages, SizeIs(2));
    EXPECT_EQ(storages.at(guild)[0]->dataId, 3);
    ASSERT_THAT(storages.at(own), SizeIs(1));
    EXPECT_EQ(storages.at(own)[0]->dataId, 5);
}

// A turn of -90 degrees is the same as 270, so that is what comes back, within rounding. Loading
// into the world just saved also shows that its buildings are replaced and not added to, as there
// is still one.
TEST_F(Saves, ABuildingKeepsItsTurnAndAPlainPasswordIsProtected) {
    WorldSaveData world;
    world.buildings.emplace_back().SetRotation({0, -90, 0});
    world.buildings[0].SetLockPassword("sesame");
    world.SavePersistentData("hero", "vale");
    world.LoadPersistentData("hero", "vale");

    ASSERT_THAT(world.buildings, SizeIs(1));
    EXPECT_NEAR(world.buildings[0].Rotation().y, 270, 0.01);
    EXPECT_TRUE(LockPasswords::Matches(world.buildings[0].LockPassword(), "sesame"));
    EXPECT_THAT(world.buildings[0].LockPassword(), ::testing::Not(HasSubstr("sesame")));
}

// Loading an unreadable file gives an empty world or storage, and the save that follows would
// overwrite the old bytes if they hadn't been moved aside first.
TEST_F(Saves, ADamagedWorldOrStorageIsKeptUnderAnotherName) {
    const std::pair<const char*, std::function<void()>> files[] = {
        {"hero_world_vale.sav",
         [] {
             WorldSaveData world;
             world.LoadPersistentData("hero", "vale");
             world.SavePersistentData("hero", "vale");
         }},
        {"hero_storage.sav",
         [] {
             StorageSaveData storage;
             storage.LoadPersistentData("hero");
             storage.SavePersistentData("hero");
         }},
    };
    for (const auto& [name, loadAndSave] : files) {
        SCOPED_TRACE(name);
        // The files are counted below, so nothing of the previous round may remain.
        std::filesystem::remove_all(DataFolder());
        std::filesystem::create_directories(DataFolder());
        board.notices.clear();
        Put(name, "rubbish");
        loadAndSave();

        EXPECT_THAT(board.notices, ElementsAre(HasSubstr("has been kept as")));
        EXPECT_THAT(TakeErrors(), SizeIs(1));
        // The contents are compared and not the names: one file must hold the old bytes and the
        // other is the new save.
        std::vector<std::string> contents;
        for (const auto& file : std::filesystem::directory_iterator(DataFolder()))
            contents.push_back(*Engine::Files::Read(file));
        EXPECT_THAT(contents, ::testing::AllOf(SizeIs(2), ::testing::Contains("rubbish")));
    }
}

// A path below a plain file can't be created, so all writes fail. Three rounds of two writes make
// six failures, but leave one notice and two logged errors, so a player isn't told again at each
// autosave.
TEST_F(Saves, ThePlayerHearsOfFailingWritesOnce) {
    Put("not-a-folder", "");
    Engine::Files::SetDataFolder(DataFolder() / "not-a-folder");
    for (int autosave = 0; autosave < 3; ++autosave) {
        EXPECT_FALSE(saves.SaveCharacter(hero));
        saves.SavePlayerStorage(hero, {});
    }
    EXPECT_THAT(board.notices, ElementsAre(HasSubstr("could not be saved")));
    EXPECT_THAT(TakeErrors(), SizeIs(2));
}

} // namespace
} // namespace Orvane
