/*
 * Follows copies of a prefab through their pool: taken out, returned, reused and destroyed.
 * Returned copies wait in a queue and leave it oldest first, and the pool keeps only as many idle
 * ones as the prefab's size of 2 allows. Tests hold a Ref where the copy may be destroyed, since
 * it then turns false instead of dangling.
 */
#include "core/pooling/PoolSystem.h"

#include "CoreTest.h"
#include "core/pooling/PoolDescriptor.h"

namespace Orvane {
namespace {

class PoolSystemTest : public CoreTest {
public:
    // Spawned by a member initialiser, after the CoreTest part has been constructed and before
    // SetUp runs.
    PoolDescriptor* prefab = Spawn(R"({"name": "Spark", "components": {"PoolDescriptor": {"poolSize": 2}}})")
                                 ->GetComponent<PoolDescriptor>();
};

TEST_F(PoolSystemTest, HandsOutTheOldestIdleCopyAndKeepsNoMoreThanItsSize) {
    const Ref<PoolDescriptor> first = PoolSystem::GetInstance(prefab, {1, 2, 3});
    const Ref<PoolDescriptor> second = PoolSystem::GetInstance(prefab);
    const Ref<PoolDescriptor> extra = PoolSystem::GetInstance(prefab);
    EXPECT_TRUE(first->Owner().IsActive());
    EXPECT_EQ(first->Owner().Position(), Vector3(1, 2, 3));

    second->PushBack();
    first->PushBack();
    // Two idle copies already fill the pool, so this third one is destroyed, which the Ref shows
    // after the next step.
    extra->PushBack();
    Step();
    EXPECT_FALSE(first->Owner().IsActive());
    EXPECT_FALSE(extra);
    // `second` was returned before `first` and therefore leaves first, whatever the order in which
    // they were taken.
    EXPECT_EQ(PoolSystem::GetInstance(prefab), second.Get());
    EXPECT_EQ(PoolSystem::GetInstance(prefab), first.Get());
}

TEST_F(PoolSystemTest, ACopyThatIsReturnedTwiceIsHandedOutOnce) {
    PoolDescriptor* copy = PoolSystem::GetInstance(prefab);
    // Takes another copy out of the pool, so that after the returns `copy` is the only idle one.
    PoolSystem::GetInstance(prefab);
    PoolSystem::PushBack(copy);
    PoolSystem::PushBack(copy);
    EXPECT_EQ(PoolSystem::GetInstance(prefab), copy);
    // If the second return had queued the copy again, two users would now share one object.
    EXPECT_NE(PoolSystem::GetInstance(prefab), copy);
}

TEST_F(PoolSystemTest, ADelayedReturnDoesNotTakeACopyThatWasReusedMeanwhile) {
    PoolDescriptor* reused = PoolSystem::GetInstance(prefab);
    PoolDescriptor* other = PoolSystem::GetInstance(prefab);
    reused->PushBack(1);
    other->PushBack(1);
    // Returned at once, the copy is idle again and the next line takes it out. Its delayed return
    // is still due at 1 second and must not pull it away from the new user.
    reused->PushBack();
    ASSERT_EQ(PoolSystem::GetInstance(prefab), reused);

    StepSeconds(1.1);
    EXPECT_FALSE(reused->IsQueued());
    EXPECT_TRUE(other->IsQueued());
}

TEST_F(PoolSystemTest, AnIdleCopyThatWasDestroyedIsPassedOver) {
    PoolDescriptor* doomed = PoolSystem::GetInstance(prefab);
    PoolDescriptor* sound = PoolSystem::GetInstance(prefab);
    doomed->PushBack();
    sound->PushBack();
    // The destroyed copy is the older one in the queue, so the next request meets it first.
    Destroy(&doomed->Owner());
    EXPECT_EQ(PoolSystem::GetInstance(prefab), sound);
}

TEST_F(PoolSystemTest, ClearingDestroysIdleCopiesOnly) {
    const Ref<PoolDescriptor> idle = PoolSystem::GetInstance(prefab);
    const Ref<PoolDescriptor> inUse = PoolSystem::GetInstance(prefab);
    idle->PushBack();
    PoolSystem::Clear();
    Step();
    EXPECT_FALSE(idle);
    ASSERT_TRUE(inUse);

    // Clearing also dropped the pool itself, so returning a copy that outlived it gives a warning
    // and not a crash.
    inUse->PushBack();
    EXPECT_THAT(TakeWarnings(), testing::ElementsAre(testing::HasSubstr("no pool yet")));
}

} // namespace
} // namespace Orvane
