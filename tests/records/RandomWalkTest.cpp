/*
 * Sends random requests to the character rules and checks after each that no item or gold
 * appeared, vanished or was doubled. Before each step Restock may add goods; then one request
 * method draws its arguments, calls the rule and, if granted, updates the ledger of expected
 * totals. Walk compares that ledger with a count of everything held and checks the lists for
 * consistency. A refusal must leave a message and the same bytes. Both random sources have fixed
 * seeds, so a failing step comes back on the next run.
 */
#include <random>

#include "RecordsTest.h"
#include "gamedata/equipment/ArmorType.h"
#include "gamedata/items/ItemExtensions.h"

namespace Orvane {
namespace {

using enum InventoryType;

constexpr int32_t BAG_SLOTS = 14;
constexpr int32_t STORAGE_SLOTS = 8;

/// How much there is of each item and of "gold".
using Ledger = std::map<std::string, int64_t>;

/// Throws requests at a character and a storage, and keeps a ledger of its own of what each may create or consume.
/// The parameter says whether the bag and the storage have slots.
class RandomWalkTest : public RecordsTest, public testing::WithParamInterface<bool> {
public:
    // The limits are set before the lists are filled, because the padding depends on them. Without
    // slots, _storageLimits keeps its defaults. Filling up to weapon set 1 gives the two sets that
    // ExpectSoundLists requires.
    RandomWalkTest() {
        Random::Seed(7);
        if (GetParam()) {
            LimitSlots(BAG_SLOTS);
            _storageLimits = {.isLimitSlot = true, .slotLimit = STORAGE_SLOTS};
        }
        FillWeaponSetsIfNeeded(hero, 1);
        FillEmptySlots(hero);
        FillEmptySlots(_storage, GetParam(), STORAGE_SLOTS);
    }

    // Stops at the first failure, since later steps would only repeat the damage. The snapshot is
    // taken after Restock, so that new goods do not look like a change made by a refused request.
    void Walk(int steps) {
        const std::pair<const char*, bool (RandomWalkTest::*)()> requests[] = {
            {"wield", &RandomWalkTest::Wield},      {"unwield", &RandomWalkTest::Unwield},
            {"wear", &RandomWalkTest::Wear},        {"take off", &RandomWalkTest::TakeOff},
            {"swap", &RandomWalkTest::Swap},        {"store", &RandomWalkTest::Store},
            {"fetch", &RandomWalkTest::Fetch},      {"refine", &RandomWalkTest::Refine},
            {"socket", &RandomWalkTest::Socket},    {"sell", &RandomWalkTest::Sell},
            {"sell all", &RandomWalkTest::SellAll}, {"dismantle", &RandomWalkTest::Dismantle},
        };
        std::map<std::string, int> granted;
        for (int step = 0; step < steps && !HasFailure(); ++step) {
            Restock();
            const auto& [name, request] = requests[Below(std::size(requests))];
            SCOPED_TRACE(fmt::format("step {}: {} with the bag [{}]", step, name, Bag()));
            const Bytes before = Snapshot();
            if ((this->*request)()) {
                ++granted[name];
            } else {
                EXPECT_NE(message, UITextKeys::NONE);
                EXPECT_EQ(Snapshot(), before);
            }
            // TakeStock has no rows for what is absent, and maps compare row by row, so a leftover
            // zero would count as a difference.
            std::erase_if(_expected, [](const auto& row) { return row.second == 0; });
            EXPECT_EQ(TakeStock(), _expected);
            ExpectSoundLists();
        }
        // A request that is nearly always refused would pass while testing little, so each kind
        // has to be granted at least ten times.
        for (const auto& [name, request] : requests)
            EXPECT_TRUE(HasFailure() || granted[name] >= 10) << name << " was hardly ever granted";
    }

private:
    // The limit must not be zero. The standard fixes the sequence of mt19937, so the remainder
    // gives the same draws on every platform.
    int Below(size_t limit) { return static_cast<int>(_random() % limit); }

    /// Mostly a number from `low` to `high`, and sometimes one that only an attacker would send.
    int32_t Number(int32_t low, int32_t high) {
        // One draw in six comes from this list, where high + 1 is the first index past the end.
        // For an empty list high is -1, and the max in the next line keeps the divisor at 1, so
        // the normal draw is 0.
        const int32_t hostile[] = {INT32_MIN, -1, 0, high + 1, 255, INT32_MAX};
        return Below(6) == 0 ? hostile[Below(std::size(hostile))] : low + Below(std::max(high - low + 1, 1));
    }

    int32_t IndexIn(const ItemList& items) { return Number(0, items.Count() - 1); }
    int32_t Amount() { return Number(1, Below(2) ? 1 : 10); }
    // The cast folds wide values into a byte: -1 and INT32_MAX become 255, and INT32_MIN becomes
    // 0.
    uint8_t SlotOrSet() { return static_cast<uint8_t>(Number(0, 1)); }
    // Half the draws give place 0. The others give 1 to 3, or now and then a number that names no
    // place.
    InventoryType Place() { return static_cast<InventoryType>(Below(2) ? 0 : Number(1, 3)); }

    /// A copy of what is at a place, or null.
    CharacterItemPtr Peek(InventoryType place, int index) const {
        // The index plays no part for the hands. Callers need a clone because the request may
        // change the entry itself, and the ledger must be booked from its former state.
        if (place == EquipWeaponRight || place == EquipWeaponLeft)
            return hero.GetEquipWeapons()->Hand(place == EquipWeaponLeft)->Clone();
        const ItemList& items = place == EquipItems ? hero.EquipItems() : hero.NonEquipItems();
        return items.HasIndex(index) ? items[index]->Clone() : nullptr;
    }

    // Sockets are counted per piece: booking -1 of a sword with two rubies takes one sword and two
    // rubies off. The condition avoids a zero row for pieces without rubies.
    static void Book(Ledger& ledger, const CharacterItem& entry, int64_t amount) {
        ledger[entry.GetItem()->Id()] += amount;
        if (const int64_t rubies = std::ranges::count(entry.sockets, Id("ruby")))
            ledger["ruby"] += rubies * amount;
    }

    void Restock() {
        static constexpr const char* GOODS[] = {"ore*9",  "ore*7", "potion*6", "ruby*2", "charm*2", "sword", "sword",
                                                "dagger", "axe",   "wand",     "shield", "helmet",  "ring"};
        // Stops at 12 entries in both modes. With 14 slots this leaves room for requests that put
        // things into the bag.
        if (GetTotalItemSlot(hero.NonEquipItems()) >= BAG_SLOTS - 2)
            return;
        const CharacterItemPtr goods = Entry(GOODS[Below(std::size(GOODS))]);
        IncreaseItems(hero, goods);
        // The amount is read after the increase, so IncreaseItems must leave the entry it is given
        // unchanged.
        Book(_expected, *goods, goods->amount);
    }

    // Draws are made in statements of their own, since arguments are worked out in no fixed order.
    bool Wield() {
        const int index = IndexIn(hero.NonEquipItems());
        const uint8_t set = SlotOrSet();
        return EquipWeapon(hero, index, set, Below(2), message);
    }

    bool Unwield() {
        const UnEquipOptions options{.expectedUnequippedIndex = IndexIn(hero.NonEquipItems())};
        const uint8_t set = SlotOrSet();
        return UnEquipWeapon(hero, set, Below(2), options, message);
    }

    bool Wear() {
        const int index = IndexIn(hero.NonEquipItems());
        return EquipArmor(hero, index, SlotOrSet(), message);
    }

    bool TakeOff() {
        const UnEquipOptions options{.expectedUnequippedIndex = IndexIn(hero.NonEquipItems())};
        return UnEquipArmor(hero, IndexIn(hero.EquipItems()), options, message);
    }

    bool Swap() {
        const int from = IndexIn(hero.NonEquipItems());
        return SwapOrMergeItem(hero, from, IndexIn(hero.NonEquipItems()), message);
    }

    // One set of draws for the requests that name a place. Store and Fetch use all of it, while
    // Refine and Socket need just the place and the index.
    struct Move {
        int storageIndex;
        InventoryType place;
        int index;
        int32_t amount;
        uint8_t slotOrSet;
    };

    Move DrawMove() {
        const InventoryType place = Place();
        const ItemList& items = place == EquipItems ? hero.EquipItems() : hero.NonEquipItems();
        // Braces evaluate their elements from left to right, so here several draws in one
        // statement keep a fixed order. A call with parentheses would not.
        return {IndexIn(_storage), place, IndexIn(items), Amount(), SlotOrSet()};
    }

    bool Store() {
        const Move move = DrawMove();
        return MoveItemToStorage(hero, _storageLimits, _storage, move.storageIndex, move.place, move.index, move.amount,
                                 move.slotOrSet, message);
    }

    bool Fetch() {
        const Move move = DrawMove();
        return MoveItemFromStorage(hero, _storageLimits, _storage, move.storageIndex, move.amount, move.place,
                                   move.index, move.slotOrSet, message);
    }

    bool Refine() {
        const Move target = DrawMove();
        // Offers zero to two charms. The rule uses as many as the bag holds, so two offered with
        // one held spend one; this has to be counted before the call.
        const std::vector<int32_t> charms(Below(3), Id("charm"));
        const CharacterItemPtr piece = Peek(target.place, target.index);
        const int64_t charmsSpent = std::min<int64_t>(std::ssize(charms), CountNonEquipItems(hero, Id("charm")));
        if (!RefineItem(hero, target.place, target.index, charms, message))
            return false;
        // The price is due whether the refine succeeds or fails. A failure at level 3 also
        // destroys the piece together with its rubies, while at lower levels the piece remains.
        _expected["gold"] -= 10;
        _expected["ore"] -= 2;
        _expected["charm"] -= charmsSpent;
        if (message == UITextKeys::UI_REFINE_FAIL && piece->level == 3)
            Book(_expected, *piece, -1);
        return true;
    }

    /// A ruby in a socket still counts as one, so this changes nothing in the ledger.
    bool Socket() {
        // Without this a removed ruby would be lost and the ledger would be wrong. Nothing is
        // booked for either branch, so a removal must also cost no gold or items here.
        Game().enhancerRemoval.returnEnhancerItem = true;
        const Move target = DrawMove();
        const int socket = Number(0, 1);
        return Below(3) == 0 ? RemoveEnhancerFromItem(hero, target.place, target.index, socket, message)
                             : EnhanceSocketItem(hero, target.place, target.index, Id("ruby"), socket, message);
    }

    void BookSale(const CharacterItem& entry, int32_t amount) {
        // Rubies in a sold piece leave with it and add nothing to the price. The product is
        // widened to 64 bits before multiplying.
        Book(_expected, entry, -amount);
        _expected["gold"] += int64_t{amount} * entry.GetItem()->SellPrice();
    }

    bool Sell() {
        const int index = IndexIn(hero.NonEquipItems());
        const int32_t amount = Amount();
        const CharacterItemPtr entry = Peek(NonEquipItems, index);
        if (!SellItem(hero, index, amount, message))
            return false;
        BookSale(*entry, amount);
        return true;
    }

    bool SellAll() {
        // The two indexes may be equal, which the rule has to refuse: a grant would be booked as
        // two sales. Both entries are copied first, since the sale removes them.
        const std::array indexes{IndexIn(hero.NonEquipItems()), IndexIn(hero.NonEquipItems())};
        const std::array entries{Peek(NonEquipItems, indexes[0]), Peek(NonEquipItems, indexes[1])};
        if (!SellItems(hero, indexes, message))
            return false;
        for (const CharacterItemPtr& entry : entries)
            BookSale(*entry, entry->amount);
        return true;
    }

    bool Dismantle() {
        const int index = IndexIn(hero.NonEquipItems());
        const CharacterItemPtr piece = Peek(NonEquipItems, index);
        if (!DismantleItem(hero, index, Amount(), message))
            return false;
        // The rubies in its sockets come back.
        --_expected[piece->GetItem()->Id()];
        if (piece->dataId == Id("sword")) {
            _expected["gold"] += 4;
            _expected["ore"] += 12;
        }
        return true;
    }

    // Gathers the bag, worn armor, storage and both hands of each weapon set, without blanks.
    // These are the live entries, not copies.
    std::vector<CharacterItemPtr> Everything() const {
        std::vector<CharacterItemPtr> entries;
        for (const ItemList* items : {&hero.NonEquipItems(), &hero.EquipItems(), &_storage})
            entries.insert(entries.end(), items->begin(), items->end());
        for (const EquipWeaponsPtr& weapons : hero.SelectableWeaponSets())
            entries.insert(entries.end(), {weapons->rightHand, weapons->leftHand});
        std::erase_if(entries, [](const CharacterItemPtr& entry) { return IsEmptySlot(entry); });
        return entries;
    }

    Ledger TakeStock() const {
        Ledger stock;
        for (const CharacterItemPtr& entry : Everything())
            Book(stock, *entry, entry->amount);
        if (hero.Gold() != 0)
            stock["gold"] = hero.Gold();
        return stock;
    }

    // Catches what totals cannot show, such as a changed order or level after a refusal.
    Bytes Snapshot() const {
        return BytesOf([&](Engine::WireWriter& writer) {
            SerializeCharacterData(hero, writer);
            writer.List(_storage.Elements());
        });
    }

    void ExpectSoundLists() const {
        std::set<std::string> ids;
        for (const CharacterItemPtr& entry : Everything()) {
            EXPECT_TRUE(ids.insert(entry->id).second) << Text(entry) << " is in two places";
            EXPECT_LE(entry->amount, entry->GetMaxStack());
        }
        // Two pieces of one type, such as rings, may be worn together but not in the same slot,
        // and the slot number must be below what the type allows.
        std::set<std::pair<const ArmorType*, int>> takenSlots;
        for (const CharacterItemPtr& piece : hero.EquipItems()) {
            const ArmorType* type = piece->GetArmorItem()->GetArmorType();
            EXPECT_LT(piece->equipSlotIndex, type->equippableSlots);
            EXPECT_TRUE(takenSlots.emplace(type, piece->equipSlotIndex).second);
        }
        // An assertion, so that a missing set ends the check before its hands are read.
        ASSERT_EQ(hero.SelectableWeaponSets().Count(), 2);
        for (const uint8_t set : {0, 1}) {
            EXPECT_THAT(Hands(set),
                        testing::MatchesRegex("axe -|(sword|-) (shield|-)|(dagger|-) (dagger|shield|-)|- wand"));
        }
        // With slots, an emptied entry has to become a blank, so the counts never change.
        if (GetParam()) {
            EXPECT_EQ(hero.NonEquipItems().Count(), BAG_SLOTS);
            EXPECT_EQ(_storage.Count(), STORAGE_SLOTS);
        }
        EXPECT_GE(hero.Gold(), 0);
        // The blank entry is shared, so a rule that wrote into it would alter every place that
        // uses it. Comparing it with a fresh entry reveals that.
        EXPECT_EQ(BytesOfRecord(CharacterItem::Empty()), BytesOfRecord(CharacterItem()));
        EXPECT_EQ(CharacterItem::Empty()->equipSlotIndex, 0);
    }

    std::mt19937 _random{2024};
    ItemListLimits _storageLimits;
    ItemList _storage;
    // Starts empty, so the hero must begin without items or gold.
    Ledger _expected;
};

TEST_P(RandomWalkTest, NothingAppearsOrVanishesAndARefusalChangesNothing) {
    // Spread over twelve kinds of request, this makes about a thousand tries for each.
    Walk(12'000);
}

INSTANTIATE_TEST_SUITE_P(, RandomWalkTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "WithSlots" : "WithoutSlots"; });

} // namespace
} // namespace Orvane
