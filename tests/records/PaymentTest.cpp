/*
 * Checks that a charge can be undone later. Take runs a callable that charges the hero and records
 * what left, and GiveBack adds that to whatever the hero holds by then. It must not restore the
 * old state, which would wipe out gains made in between.
 */
#include "records/rules/Payment.h"
#include "RecordsTest.h"
#include "gamedata/characters/Currency.h"
#include "records/rules/ItemStacks.h"

namespace Orvane {
namespace {

using PaymentTest = RecordsTest;

TEST_F(PaymentTest, WhatAChargeTookIsGivenBackOnTopOfWhatTheCharacterGotMeanwhile) {
    Currency* token = GameInstance::Currencies.at(Id("token"));
    hero.SetGold(100);
    IncreaseCurrency(hero, token, 8);
    SetBag("potion*10 ore potion*2");

    // The callable returns just a bool, so Take has to work out the amounts from the character.
    const std::optional<Payment> paid = Payment::Take(hero, [&] {
        hero.SetGold(hero.Gold() - 30);
        DecreaseCurrency(hero, token, 5);
        // From the last stack first, into the one before.
        return DecreaseItems(hero, Id("potion"), 4) && DecreaseItems(hero, Id("ore"), 1);
    });
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->gold, 30);
    ASSERT_EQ(paid->currencies.size(), 1u);
    EXPECT_EQ(paid->currencies[0]->amount, 5);
    EXPECT_EQ(Bag(), "potion*8");

    // The character spends and earns while the trip fails; only the charge comes back.
    hero.SetGold(hero.Gold() + 7);
    IncreaseItems(hero, Entry("sword"));
    paid->GiveBack(hero);
    // 100 - 30 + 7 + 30.
    EXPECT_EQ(hero.Gold(), 107);
    EXPECT_EQ(CountNonEquipItems(hero, Id("potion")), 12);
    EXPECT_EQ(CountNonEquipItems(hero, Id("ore")), 1);
    EXPECT_EQ(CountNonEquipItems(hero, Id("sword")), 1);
    EXPECT_EQ(hero.Currencies()[IndexOfCurrency(hero, token->DataId())]->amount, 8);
}

TEST_F(PaymentTest, ARefusedChargeTookNothingAndAFullBagStillTakesItsItemsBack) {
    hero.SetGold(10);
    EXPECT_FALSE(Payment::Take(hero, [] { return false; }));

    LimitSlots(2);
    SetBag("ore pebble");
    const std::optional<Payment> paid = Payment::Take(hero, [&] { return DecreaseItems(hero, Id("ore"), 1); });
    ASSERT_TRUE(paid);
    // Both slots are taken again, so the ore goes back beyond the limit rather than being lost.
    SetBag("pebble pebble");
    paid->GiveBack(hero);
    EXPECT_EQ(CountNonEquipItems(hero, Id("ore")), 1);
    EXPECT_EQ(CountNonEquipItems(hero, Id("pebble")), 2);
}

} // namespace
} // namespace Orvane
