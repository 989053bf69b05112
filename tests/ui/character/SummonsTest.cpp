/*
 * Adds summons straight to the character, opens the window with J and checks how they are grouped,
 * ordered and chosen. Skill summons from one source are merged into an entry with a count, while
 * pets are placed ahead of them. The order on screen and the order inside the selection manager
 * differ, and the last test pins down both.
 */
#include "records/entries/CharacterSummon.h"
#include "ui/character/CharacterScreenTest.h"
#include "ui/character/summons/UICharacterSummons.h"

namespace Orvane::Testing {
namespace {

using Engine::KeyCode;

/// The summons window of the HUD.
class Summons : public CharacterScreenTest {
protected:
    Summons() {
        AddFiles({
            {"skills/wolves.json", R"({"type": "Skill", "id": "wolves", "defaultTitle": "Call Wolves"})"},
            {"items/owl-egg.json", R"({"type": "PetItem", "id": "owl-egg", "defaultTitle": "Owl"})"},
            {"items/cat-egg.json", R"({"type": "PetItem", "id": "cat-egg", "defaultTitle": "Cat"})"},
        });
        Start();
    }

    void Summon(SummonType type, std::string_view source, uint32_t objectId) {
        CharacterSummonPtr summon = CharacterSummon::Create(type, DataIdOf(source));
        summon->objectId = objectId;
        // A skill's summons get 60 as their time left and pets get 0, so a pet has to be listed
        // even with no time remaining.
        summon->summonRemainsDuration = type == SummonType::Skill ? 60 : 0;
        player->Summons().Add(summon);
    }
};

TEST_F(Summons, ThoseOfOneSkillShareAnEntryAndAPetComesFirst) {
    Summon(SummonType::Skill, "skills/wolves", 901);
    Summon(SummonType::Skill, "skills/wolves", 902);
    // The pet is added between the wolves, so neither the count of 3 nor the pet's first place can
    // come from the order of adding.
    Summon(SummonType::PetItem, "items/owl-egg", 903);
    Summon(SummonType::Skill, "skills/wolves", 904);
    Press(KeyCode::J);
    Settle();
    ASSERT_TRUE(IsShown("Summons"));
    ASSERT_EQ(ShownEntries("Summons/Items"), 2);
    SceneObject* first = Element("Summons/Items")->Children()[0];
    EXPECT_EQ(PartText(first, "Title"), "Owl");
    EXPECT_EQ(PartText(first, "Detail"), "x 1");
    EXPECT_EQ(PartText(EntryOf("Summons/Items", "Call Wolves"), "Detail"), "x 3");

    Click(first);
    EXPECT_TRUE(IsShown("Dismiss")) << "a pet can be sent away";
    Click(EntryOf("Summons/Items", "Call Wolves"));
    EXPECT_EQ(TextOf("SummonStack"), "Summoned: 3");
    EXPECT_FALSE(IsShown("Dismiss")) << "a skill's summons stay until their time is up";
}

TEST_F(Summons, EachPetMovesToTheFrontAsItsEntryIsMadeAndEntriesAreChosenInTheirOwnOrder) {
    Summon(SummonType::Skill, "skills/wolves", 901);
    Summon(SummonType::PetItem, "items/owl-egg", 902);
    Summon(SummonType::PetItem, "items/cat-egg", 903);
    Press(KeyCode::J);
    Settle();
    ASSERT_EQ(ShownEntries("Summons/Items"), 3);
    std::vector<std::string> shown;
    for (SceneObject* entry : Element("Summons/Items")->Children()) {
        // Inactive children are passed over, since the container may hold entries that are not on
        // show.
        if (entry->IsActive())
            shown.push_back(PartText(entry, "Title"));
    }
    // The owl moves to the front when its entry is made, then the cat moves ahead of it, so the
    // pet added last stands first.
    EXPECT_THAT(shown, testing::ElementsAre("Cat", "Owl", "Call Wolves"));

    auto& manager = Element("Summons")->GetComponent<UICharacterSummons>()->CacheSelectionManager();
    std::vector<uint32_t> chosen;
    for (int index = 0; index < manager.Count(); ++index)
        chosen.push_back(manager.Get(index)->Data()->objectId);
    // The manager keeps the order in which the summons were added, 901 to 903. An index into it is
    // therefore not the position of the entry on screen: index 0 is the wolves, shown last.
    EXPECT_THAT(chosen, testing::ElementsAre(901u, 902u, 903u));
}

} // namespace
} // namespace Orvane::Testing
