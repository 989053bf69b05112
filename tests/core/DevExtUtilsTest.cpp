/*
 * Checks that add-on handlers registered under a method name run when that name is dispatched.
 * Instance handlers are matched through the object's class and its bases, static ones through a
 * class name given as text. The handlers write into a string or a counter, so the expected value
 * shows which of them ran and in what order.
 */
#include "core/DevExtUtils.h"

#include "core/CoreTest.h"

namespace Orvane {
namespace {

using namespace DevExtUtils;

struct Animal : Engine::Referable {
    std::string calls;
};
struct Cat : Animal {};

using AddOnHooks = CoreTest;

TEST_F(AddOnHooks, HandlersOfTheClassAndItsBasesRunInTheOrderAdded) {
    AddInstanceMethod("Wake", [](Cat& cat, int times) { cat.calls += std::string(times, 'c'); });
    AddInstanceMethod("Wake", [](Animal& animal, int) { animal.calls += 'a'; });
    Cat cat;
    Animal animal;
    // The pointer is to Animal but the object is a Cat, so both handlers run: 2 adds "cc", then
    // the base's handler adds "a".
    InvokeInstanceDevExtMethods(static_cast<Animal*>(&cat), "Wake", 2);
    InvokeInstanceDevExtMethods(&animal, "Wake", 2);
    InvokeInstanceDevExtMethods(static_cast<Animal*>(nullptr), "Wake", 2);
    InvokeInstanceDevExtMethods(&cat, "wake", 2);
    EXPECT_EQ(cat.calls, "cca");
    EXPECT_EQ(animal.calls, "a");

    AddInstanceMethod("Wake", [](Animal& late, int) { late.calls += 'l'; });
    InvokeInstanceDevExtMethods(&animal, "Wake", 0);
    EXPECT_EQ(animal.calls, "aal");
}

TEST_F(AddOnHooks, AFailureIsLoggedAndEndsOnlyThatDispatch) {
    AddStaticMethod("Bank", "Count", [](int& total) {
        if (++total == 1)
            throw std::runtime_error("broken add-on");
    });
    AddStaticMethod("Bank", "Count", [](int& total) { total += 10; });
    AddStaticMethod("Shop", "Count", [](int& total) { total += 100; });
    int total = 0;
    InvokeStaticDevExtMethods("Bank", "Count", total);
    EXPECT_EQ(total, 1);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("broken add-on")));
    // The counter stands at 1, so the first handler no longer throws: 1 + 1 + 10 makes 12.
    InvokeStaticDevExtMethods("Bank", "Count", total);
    EXPECT_EQ(total, 12);

    // The handlers take an int&, which a float cannot bind to, so the mismatch has to end in the
    // log.
    InvokeStaticDevExtMethods("Bank", "Count", 1.5f);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Count")));
}

TEST_F(AddOnHooks, AChainPassesEachResultOn) {
    Animal first;
    Animal second;
    EXPECT_EQ(InvokeInstanceDevExtMethodsLoopItself(&first, "Next"), &first);
    AddInstanceMethod("Next", [&](Animal&) { return &second; });
    AddInstanceMethod("Next", [](Animal& animal) { animal.calls += 'x'; });
    // The first handler returns `second`, so the next one runs on that object and, returning
    // nothing, leaves it as the result.
    EXPECT_EQ(InvokeInstanceDevExtMethodsLoopItself(&first, "Next"), &second);
    EXPECT_EQ(first.calls + "," + second.calls, ",x");
}

} // namespace
} // namespace Orvane
