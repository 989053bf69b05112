/*
 * Follows ammunition from item data to the HUD's counter. The constructor defines a crossbow that
 * requires bolts and holds 12, and Hold then puts a weapon straight into the player's right hand
 * and waits for the change to reach the screen. The loaded number comes from the held item, the
 * carried one from the bag.
 */
#include "engine/widgets/graphics/Picture.h"
#include "ui/character/CharacterScreenTest.h"

namespace Orvane::Testing {
namespace {

/// The HUD's counter of the ammunition of the drawn weapons.
class Ammo : public CharacterScreenTest {
protected:
    Ammo() {
        AddFiles({
            {"ammo-types/bolt.json", R"({"type": "AmmoType", "id": "bolt"})"},
            {"weapon-types/crossbow.json",
             R"({"type": "WeaponType", "id": "crossbow", "requireAmmoType": "ammo-types/bolt"})"},
            {"items/crossbow.json", R"({"type": "WeaponItem", "id": "crossbow", "weaponType": "weapon-types/crossbow",
                "ammoCapacity": 12})"},
            {"items/bolt.json", R"({"type": "AmmoItem", "id": "bolt", "ammoType": "ammo-types/bolt", "maxStack": 99})"},
        });
        Start();
    }

    // Within this fixture the name hides UiDriver::Hold, which holds a key. No equip request is
    // sent, so the weapon need not be in the bag.
    void Hold(std::string_view weapon, int32_t loaded) {
        const EquipWeaponsPtr weapons = player->GetEquipWeapons();
        weapons->rightHand = CharacterItem::Create(DataIdOf(weapon));
        weapons->rightHand->ammo = loaded;
        player->SetEquipWeapons(weapons);
        Settle();
    }
};

TEST_F(Ammo, TheLoadedAndTheCarriedAmmunitionOfTheWeaponInHand) {
    EXPECT_FALSE(IsShown("RightHand")) << "nothing in hand uses ammunition";
    Give(*player, "items/bolt", 30);
    Hold("items/crossbow", 7);
    ASSERT_TRUE(IsShown("RightHand"));
    EXPECT_EQ(TextOf("RightLoaded"), "7");
    EXPECT_EQ(TextOf("RightCarried"), "30");
    // 7 loaded of an ammoCapacity of 12 fills about 0.583 of the magazine.
    EXPECT_NEAR(Part<Engine::Picture>("RightMagazine").FillAmount(), 7.0f / 12, 1e-4);
    EXPECT_FALSE(IsShown("LeftHand"));

    // The counter has been shown by now, so this proves that it hides again, which the check with
    // empty hands could not.
    Hold("items/sword", 0);
    EXPECT_FALSE(IsShown("RightHand"));
}

} // namespace
} // namespace Orvane::Testing
