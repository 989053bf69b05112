/*
 * Exercises weak references, events and enum names. Events track the owners of their listeners, so
 * the tests destroy owners, listeners and even the event itself at awkward moments, and then
 * compare what each Ear recorded.
 */
#include "engine/base/Event.h"

#include <gmock/gmock.h>

#include "engine/base/Enum.h"

namespace Orvane::Engine {
namespace {

using ::testing::ElementsAre;

struct IHearing {
    virtual ~IHearing() = default;
};

struct Ear : IHearing, Referable {
    std::vector<int> heard;

    void Hear(int value) { heard.push_back(value); }
    void Ring() { heard.push_back(0); }
};

TEST(Ref, TurnsNullForGoodAndStaysAKey) {
    auto ear = std::make_unique<Ear>();
    const Ref<IHearing> asInterface = static_cast<IHearing*>(ear.get());
    const std::unordered_map<Ref<IHearing>, int> scores{{asInterface, 7}};
    EXPECT_EQ(asInterface.Get(), ear.get());

    ear.reset();
    // May be given the storage that was just freed. A Ref made from it must still differ from the
    // old key, so identity cannot rest on the address alone.
    Ear heirToTheSlot;
    EXPECT_FALSE(asInterface);
    EXPECT_THROW(*asInterface, std::logic_error);
    EXPECT_EQ(scores.at(asInterface), 7);
    EXPECT_FALSE(scores.contains(&heirToTheSlot));
}

TEST(Event, ListenersLeaveByPairOrWithTheirOwner) {
    Event<int> event;
    Ear ear;
    auto shortLived = std::make_unique<Ear>();
    event.Add(&ear, &Ear::Hear);
    // Adding the same owner and method again has no effect: Raise(1) records a single 1, then the
    // 0 from Ring.
    event.Add(&ear, &Ear::Hear);
    event.Add(&ear, &Ear::Ring);
    event.Add(shortLived.get(), [] { FAIL() << "Its owner is gone"; });
    shortLived.reset();

    event.Raise(1);
    event.Remove(&ear, &Ear::Ring);
    event.Raise(2);
    event.RemoveAll(&ear);
    event.Raise(3);
    EXPECT_THAT(ear.heard, ElementsAre(1, 0, 2));
    EXPECT_FALSE(event.HasListeners());
}

TEST(Event, SurvivesWhatItsListenersDoToIt) {
    auto event = std::make_unique<Event<int>>();
    Ear leaver, joiner;
    // Raise(1) runs this first. The leaver is removed before its turn and hears nothing; the
    // joiner hears the nested 2 but not the outer 1, which was under way when it joined. On 3 the
    // event is destroyed while raising, and the joiner, still to come, hears it all the same.
    event->Add([&](int value) {
        if (value == 1) {
            event->RemoveAll(&leaver);
            event->Add(&joiner, &Ear::Hear);
            event->Raise(2);
        } else if (value == 3) {
            event.reset();
        }
    });
    event->Add(&leaver, &Ear::Hear);

    event->Raise(1);
    EXPECT_THAT(leaver.heard, ElementsAre());
    EXPECT_THAT(joiner.heard, ElementsAre(2));
    event->Raise(3);
    EXPECT_THAT(joiner.heard, ElementsAre(2, 3));
}

// The values cover a negative, a gap and numbers beyond one byte, so a name lookup that scans a
// small range of values would miss some.
enum class Fruit : int16_t { None = -1, Apple, Pear = 200, Crate = 1024 };

TEST(Enum, KnowsItsNames) {
    EXPECT_EQ(EnumInfoOf<Fruit>().Name(), "Fruit");
    EXPECT_EQ(EnumInfoOf<Fruit>().Members().size(), 4u);
    EXPECT_EQ(EnumName(Fruit::None), "None");
    EXPECT_EQ(EnumName(Fruit{7}), "7");
    EXPECT_EQ(ParseEnum<Fruit>("Crate"), Fruit::Crate);
    EXPECT_EQ(ParseEnum<Fruit>("pear"), std::nullopt);
}

} // namespace
} // namespace Orvane::Engine
